#include "link/Agganci.h"

#include "common/LogErrore.h"

AgganciLinea& Agganci_Linea()
{
    static AgganciLinea agganci;
    return agganci;
}

namespace {

// A hook nobody installed: its step is lost, which the error log says where the operator would miss it.
void Manca(const char* aggancio)
{
    Scrivi_LogErrore(QStringLiteral("Linea.Agganci"), 0,
                     QStringLiteral("No layer installed the link's hook %1").arg(QLatin1String(aggancio)));
}

template <typename R, typename F, typename... A>
R Chiama(const F& f, R predefinito, A&&... a)
{
    return f ? f(std::forward<A>(a)...) : predefinito;
}

template <typename R, typename F, typename... A>
R Chiama_Segnalato(const F& f, const char* nome, R predefinito, A&&... a)
{
    if (f) return f(std::forward<A>(a)...);
    Manca(nome);
    return predefinito;
}

template <typename F, typename... A>
void Esegui(const F& f, A&&... a)
{
    if (f) f(std::forward<A>(a)...);
}

template <typename F, typename... A>
void Esegui_Segnalato(const F& f, const char* nome, A&&... a)
{
    if (f)
        f(std::forward<A>(a)...);
    else
        Manca(nome);
}

const AgganciLinea& A() { return Agganci_Linea(); }

}  // namespace

namespace linea {
QWidget* Finestra_Attiva() { return Chiama<QWidget*>(A().finestraAttiva, nullptr); }
QString Nome_FinestraAttiva() { return Chiama(A().nomeFinestraAttiva, QString()); }
bool Finestra_Registrata(const QString& nome) { return Chiama(A().finestraRegistrata, false, nome); }
void Cambia_Form(QWidget* corrente, const QString& destinazione)
{
    Esegui_Segnalato(A().cambiaForm, "cambiaForm", corrente, destinazione);
}
void Sospendi_Form(QWidget* corrente, const QString& destinazione, std::function<void()> ripristina)
{
    Esegui_Segnalato(A().sospendiForm, "sospendiForm", corrente, destinazione, std::move(ripristina));
}
void Abilita_FinestraAttiva(bool abilitata) { Esegui(A().abilitaFinestraAttiva, abilitata); }
void Scrivi_Messaggio(const QString& testo, const QColor& colore) { Esegui(A().scriviMessaggio, testo, colore); }
void Imposta_PctConn(bool connesso, QWidget* finestra) { Esegui(A().impostaPctConn, connesso, finestra); }
void Blocca_Finestra(QWidget* finestra) { Esegui(A().bloccaFinestra, finestra); }
QAction* Voce(QWidget* finestra, const QString& nome) { return Chiama<QAction*>(A().voce, nullptr, finestra, nome); }
void Riattiva_Finestra() { Esegui(A().riattivaFinestra); }
QString Form_Chiamante() { return Chiama(A().formChiamante, QString()); }
int Mostra_MsgBox(int tipo, const QString& riga1, const QString& riga2, const QString& riga3, const QString& tasto1,
                  const QString& tasto2, const QString& tasto3)
{
    return Chiama_Segnalato(A().mostraMsgBox, "mostraMsgBox", 0, tipo, riga1, riga2, riga3, tasto1, tasto2, tasto3);
}
void Mostra_Avviso(const QString& nome, const QString& testo)
{
    Esegui_Segnalato(A().mostraAvviso, "mostraAvviso", nome, testo);
}
void Registra_Dialogo(const QString& nome) { Esegui(A().registraDialogo, nome); }
void Mostra_MessaggioPannello() { Esegui_Segnalato(A().mostraMessaggioPannello, "mostraMessaggioPannello"); }
QString Nome_Cliente() { return Chiama(A().nomeCliente, QString()); }
bool Visore3D_Presente() { return Chiama(A().visore3DPresente, false); }
bool Visore3D_InEsecuzione() { return Chiama(A().visore3DInEsecuzione, false); }
void Tick_Manutenzione() { Esegui(A().tickManutenzione); }
QPixmap Immagine_Logo() { return Chiama(A().immagineLogo, QPixmap()); }
QPixmap Immagine_Connesso() { return Chiama(A().immagineConnesso, QPixmap()); }
QPixmap Immagine_NonConnesso() { return Chiama(A().immagineNonConnesso, QPixmap()); }
bool Consente_ComandoStato() { return Chiama(A().consenteComandoStato, false); }
int Livello_Operatore() { return Chiama(A().livelloOperatore, 0); }
bool Operatore_InServizio() { return Chiama(A().operatoreInServizio, false); }
ImpiantoSelezionato Selezione() { return Chiama_Segnalato(A().selezione, "selezione", ImpiantoSelezionato()); }
void Imposta_ClienteSelezione(const QString& idCliente) { Esegui(A().impostaClienteSelezione, idCliente); }
QString Impianto_Log() { return Chiama_Segnalato(A().impiantoLog, "impiantoLog", QString()); }
void Imposta_ImpiantoLog(const QString& codice) { Esegui_Segnalato(A().impostaImpiantoLog, "impostaImpiantoLog", codice); }
std::function<void()> Fotografa_Selezione()
{
    return Chiama_Segnalato(A().fotografaSelezione, "fotografaSelezione", std::function<void()>([] {}));
}
std::optional<QString> Leggi_CodiceAccesso(const QString& codice)
{
    return Chiama_Segnalato(A().leggiCodiceAccesso, "leggiCodiceAccesso", std::optional<QString>(), codice);
}
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice)
{
    return Chiama_Segnalato(A().decifraCodiceAccesso, "decifraCodiceAccesso", std::optional<QString>(), memorizzato,
                            codice);
}
}  // namespace linea
