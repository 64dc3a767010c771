#pragma once
// What the link asks of the layers above it: the window on screen and its status panel, the dialogs, the
// operator's level and the selected installation. Each layer installs its part while it loads: the shell in
// shell/AgganciLinea.cpp and its panel-message window in shell/FrmGestMess.cpp, the operators in
// operators/AgganciLinea.cpp, the registry in registry/AgganciLinea.cpp. The link calls them through the
// functions of namespace `linea` below: a part nobody installed does nothing and answers the empty value (no
// window, no level, no selection), and the steps that would be lost are written to the error log.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QWidget;

// The installation the windows work on, as the link reads it.
struct ImpiantoSelezionato {
    QString codice;     // eight digits, or empty
    QString modello;    // model text as stored
    int famiglia = 0;   // family index (0 before any selection)
    QString idCliente;
};

struct AgganciLinea {
    // Shell: the navigation (shell/Navigazione.h).
    std::function<QWidget*()> finestraAttiva;
    std::function<QString()> nomeFinestraAttiva;
    std::function<bool(const QString& nome)> finestraRegistrata;
    std::function<void(QWidget* corrente, const QString& destinazione)> cambiaForm;
    std::function<void(QWidget* corrente, const QString& destinazione, std::function<void()> ripristina)> sospendiForm;
    std::function<void(bool abilitata)> abilitaFinestraAttiva;
    std::function<void(const QString& testo, const QColor& colore)> scriviMessaggio;
    std::function<void(bool connesso, QWidget* finestra)> impostaPctConn;
    std::function<void(QWidget* finestra)> bloccaFinestra;
    std::function<QAction*(QWidget* finestra, const QString& nome)> voce;
    // The window's own activation (Form_Activate) run again on the window on screen.
    std::function<void()> riattivaFinestra;
    // The window that opened the dialog now shown ("" when none).
    std::function<QString()> formChiamante;
    // Shell: the dialogs.
    std::function<int(int tipo, const QString& riga1, const QString& riga2, const QString& riga3,
                      const QString& tasto1, const QString& tasto2, const QString& tasto3)>
        mostraMsgBox;
    std::function<void(const QString& nome, const QString& testo)> mostraAvviso;
    std::function<void(const QString& nome)> registraDialogo;  // a modeless box shown, for the tests' record
    std::function<void()> mostraMessaggioPannello;            // the panel-message window, modal
    // Shell: the rest of the workstation.
    std::function<QString()> nomeCliente;            // customer of the installation of the operations log
    std::function<bool()> visore3DPresente;          // the 3D viewer's program file is there
    std::function<bool()> visore3DInEsecuzione;      // the 3D viewer runs
    std::function<void()> tickManutenzione;          // one tick of the maintenance reminder
    std::function<QPixmap()> immagineLogo;
    std::function<QPixmap()> immagineConnesso;
    std::function<QPixmap()> immagineNonConnesso;
    std::function<bool()> consenteComandoStato;      // the level's right to the status commands

    // Operators: the operator logged in.
    std::function<int()> livelloOperatore;
    std::function<bool()> operatoreInServizio;  // logged in, not logging out, no log-in asked for

    // Registry: the selection and the access codes.
    std::function<ImpiantoSelezionato()> selezione;
    std::function<void(const QString& idCliente)> impostaClienteSelezione;
    std::function<QString()> impiantoLog;                      // installation of the operations log
    std::function<void(const QString& codice)> impostaImpiantoLog;
    std::function<std::function<void()>()> fotografaSelezione;  // what puts the selection of now back
    // The stored (encrypted) access code of installation `codice` for the operator's grade; none when
    // there is no such row.
    std::function<std::optional<QString>(const QString& codice)> leggiCodiceAccesso;
    // A stored access code in clear for the operator's grade; none when it cannot be decrypted.
    std::function<std::optional<QString>(const QString& memorizzato, const QString& codice)> decifraCodiceAccesso;
};

AgganciLinea& Agganci_Linea();

// The link's calls through the hooks, with their safe defaults.
namespace linea {
QWidget* Finestra_Attiva();
QString Nome_FinestraAttiva();
bool Finestra_Registrata(const QString& nome);
void Cambia_Form(QWidget* corrente, const QString& destinazione);
void Sospendi_Form(QWidget* corrente, const QString& destinazione, std::function<void()> ripristina);
void Abilita_FinestraAttiva(bool abilitata);
void Scrivi_Messaggio(const QString& testo, const QColor& colore = QColor());
void Imposta_PctConn(bool connesso, QWidget* finestra = nullptr);
void Blocca_Finestra(QWidget* finestra);
QAction* Voce(QWidget* finestra, const QString& nome);
void Riattiva_Finestra();
QString Form_Chiamante();
// 0 when no box can be shown.
int Mostra_MsgBox(int tipo, const QString& riga1, const QString& riga2 = {}, const QString& riga3 = {},
                  const QString& tasto1 = {}, const QString& tasto2 = {}, const QString& tasto3 = {});
void Mostra_Avviso(const QString& nome, const QString& testo);
void Registra_Dialogo(const QString& nome);
void Mostra_MessaggioPannello();
QString Nome_Cliente();
bool Visore3D_Presente();
bool Visore3D_InEsecuzione();
void Tick_Manutenzione();
QPixmap Immagine_Logo();
QPixmap Immagine_Connesso();
QPixmap Immagine_NonConnesso();
bool Consente_ComandoStato();
int Livello_Operatore();
bool Operatore_InServizio();
ImpiantoSelezionato Selezione();
void Imposta_ClienteSelezione(const QString& idCliente);
QString Impianto_Log();
void Imposta_ImpiantoLog(const QString& codice);
std::function<void()> Fotografa_Selezione();
std::optional<QString> Leggi_CodiceAccesso(const QString& codice);
std::optional<QString> Decifra_CodiceAccesso(const QString& memorizzato, const QString& codice);
}  // namespace linea
