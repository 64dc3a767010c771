// The installation card's call: the line choice, the call of the panel with the start-up uploads of its family,
// the end of its session, and the card's controls while a session lasts.
#include "registry/FrmAnImpianto.h"
#include "registry/FrmAnImpiantoComune.h"

#include "common/Attese.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/PannelloStato.h"
#include "link/Porta.h"
#include "link/Puntatore.h"
#include "link/Sessione.h"
#include "operators/Operatori.h"
#include "registry/Chiamata.h"
#include "registry/FamigliaCorrente.h"
#include "registry/StatoRegistro.h"
#include "shell/TempoAttesa.h"
#include "shell/TestiShell.h"
#include "shell/Navigazione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// ---- the line state

void FrmAnImpianto::Disab_Chiama()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdChiama, OptSerialeG, OptTel1G, OptTel2G, TxtTel1, TxtTel2,
                                                      LblCollaudatore, LblInstallatore, TxtCollaudato, TxtInstallato,
                                                      ChkSaltoSG, ChkAbilito, chkCallback, LbltempoA, CmdAnnulla,
                                                      CmdSalva, CmdElimina, PctConn, Image1})
        w->setEnabled(false);
    // Disabled as widgets: a transfer of the call (a capture's whole upload) enables the card again when it
    // ends, and with it every menu not disabled so, while the call still runs.
    for (const char* m : {"MnuArchivi", "MnuDatiI", "MnuProgrammazione", "MnuStampa", "MnuTrasferimento"})
        findChild<QMenu*>(QLatin1String(m))->setEnabled(false);
}

void FrmAnImpianto::Abil_Chiama()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdChiama, TxtTel1, TxtTel2, LblCollaudatore, LblInstallatore,
                                                      TxtCollaudato, TxtInstallato, ChkSaltoSG, LbltempoA, ChkAbilito,
                                                      CmdAnnulla, PctConn, Image1})
        w->setEnabled(true);
    for (const char* m : {"MnuArchivi", "MnuDatiI", "MnuProgrammazione", "MnuStampa"})
        findChild<QMenu*>(QLatin1String(m))->setEnabled(true);
    CmdSalva->setEnabled(Registro_Consente(DirittoRegistro::SalvaImpianto));
    CmdElimina->setEnabled(Livello_Entro(2));
    Aggiorna_Chiama();
}

void FrmAnImpianto::Aggiorna_Chiama()
{
    const int linea = Setup().intTipoLinea;
    OptSerialeG->setChecked(linea == 0);
    OptTel1G->setChecked(linea == 1);
    OptTel2G->setChecked(linea == 2);
    if (!Operatori().booInstallatore) {
        for (QWidget* w : std::initializer_list<QWidget*>{LblInstallatore, TxtInstallato, LblCollaudatore, TxtCollaudato, ChkAbilito})
            w->setVisible(false);
        for (const char* l : {"Label4", "Label5", "Label6", "Label7"})
            if (auto* w = findChild<QLabel*>(QLatin1String(l))) w->setVisible(false);
        TxtTel1->setEnabled(false);
        TxtTel2->setEnabled(false);
    }
    const auto& s = Sessione();
    const bool sessione = s.booInLinea && !s.strCodiceImpConn.isEmpty();
    Imposta_PctConn(sessione, this);
    for (QRadioButton* o : {OptSerialeG, OptTel1G, OptTel2G}) o->setEnabled(!sessione);
    const bool mia = sessione && Sessione_Di(Impianto());
    CmdChiama->setEnabled(!sessione || mia);
    CmdChiama->setText(Leggi_Dizionario(mia ? 9 : 89));
    Mostra_LineaOccupata(sessione && !mia);
    // The items too: a session that ended on this card greyed them, and the next call must give them back.
    Abilita_MenuTrasferimento(this, mia);
}

// The call button greyed by another installation's session says which one holds the line, on the button and,
// in place of the idle text, in the status panel.
void FrmAnImpianto::Mostra_LineaOccupata(bool occupata)
{
    const auto& s = Sessione();
    QString testo;
    // Before the panel has named itself the line is only known to be up.
    if (occupata && s.strCodiceImpConn.isEmpty()) testo = Leggi_Dizionario(216).trimmed();
    else if (occupata)
        testo = (Leggi_Dizionario(237).trimmed() + QStringLiteral(": ") + s.strCodiceImpConn + QLatin1Char(' ') +
                 s.strNomeClienteConn).trimmed();
    const QString prima = CmdChiama->toolTip();
    CmdChiama->setToolTip(testo);
    const QString stato = PMessaggi->text();
    if (stato == Leggi_Dizionario(437) || (!prima.isEmpty() && stato == prima))
        Scrivi_Messaggio(testo.isEmpty() ? Leggi_Dizionario(437) : testo);
}

void FrmAnImpianto::Opzione_Linea(int tipo)
{
    Setup().intTipoLinea = tipo;
    Scrivi_Setup();
    chkCallback->setEnabled(tipo != 0 && Livello_Entro(2));
}

void FrmAnImpianto::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) Imposta_AnnullaChiamata(true);
    FinestraProgrammazione::keyPressEvent(e);
}

// The call's dial-up and log-in waits run the bar down the seconds they still may last.
void FrmAnImpianto::Mostra_Attesa(int resto, int limite)
{
    if (resto > 0 && limite > 0) {
        ProgressBar1->setRange(0, limite);
        // A call's waits end on Escape, and say so.
        ProgressBar1->setFormat(Leggi_Dizionario(testiRegistro::kTempoResiduo).trimmed() + QStringLiteral(" - ") +
                                Leggi_Dizionario(testiShell::kEscTermina).trimmed());
        ProgressBar1->setVisible(true);
        ProgressBar1->setValue(resto);
        return;
    }
    ProgressBar1->setVisible(false);
    ProgressBar1->setRange(0, 10000);
    ProgressBar1->resetFormat();
    ProgressBar1->setValue(0);
}

// ---- the call

void FrmAnImpianto::CmdChiama_Click()
{
    const auto& s = Sessione();
    // The installation the call is for, whatever is chosen while it dials and logs in.
    const ImpiantoScelto sel = Impianto();
    const int linea = Setup().intTipoLinea;
    const bool fine = CmdChiama->text() != Leggi_Dizionario(89);
    // 1. no access code: the installation cannot be called. Its session still ends here (a programming call
    // of the panel needs no code): the code logs in, it does not hang up.
    if (!fine && sel.strCodAccesso.isEmpty()) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(105));
        return;
    }
    // 2.-3. the number
    strNumeroChiamata_ = linea == 1 ? TxtTel1->text().trimmed() : linea == 2 ? TxtTel2->text().trimmed() : QString();
    if (!fine && linea != 0) {
        QLineEdit* casella = linea == 1 ? TxtTel1 : TxtTel2;
        if (strNumeroChiamata_.isEmpty()) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(23));
            casella->setFocus();
            return;
        }
        if (!Numero_Componibile(strNumeroChiamata_)) {  // nothing but dial characters reaches the modem
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kNumeroNonValido));
            casella->setFocus();
            return;
        }
    }
    // The password is built before anything moves: a code of the wrong form calls nothing.
    std::optional<QByteArray> password;
    if (!fine) {
        const std::optional<QString> chiaro = CodiceAccesso_Di(sel);
        if (chiaro) password = Password_Accesso(sel.intFamiglia, sel.strTipoCentrale, *chiaro, sel.strCodiceImp);
        if (!password) {
            Suona_Beep(3);
            Scrivi_Messaggio(Leggi_Dizionario(testiRegistro::kCodiceAccessoNonValido));
            return;
        }
    }
    // 4.
    Imposta_Occupato(true);
    Imposta_AllarmiRicevuti(false);
    LstTempoA->setVisible(false);
    Disab_Chiama();
    chiediCallback_ = false;
    QString avviso;  // a start-up step that failed without failing the call
    const auto termina = [&] {
        // 15.
        if (avviso.isEmpty()) Scrivi_Messaggio(Leggi_Dizionario(437));
        else Scrivi_Messaggio(avviso, kColoreAvviso);
        if (chiediCallback_) Azione_Callback();
        Abil_Chiama();
        Imposta_Occupato(false);
        Imposta_Clessidra(false);
    };
    // 5. end of this installation's session
    if (fine) {
        Sconnetti();
        Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
        CmdChiama->setText(Leggi_Dizionario(89));
        chkCallback->setEnabled(!OptSerialeG->isChecked() && Livello_Entro(2));
        termina();
        return;
    }
    // 6. ring first
    if (linea != 0 && ChkSaltoSG->isChecked()) {
        Pannello_Colore(kTestoRosso);
        Squilla_Impianto(sel.strCodiceImp, strNumeroChiamata_);
        if (!s.booAnnullaChiamata) {
            Scrivi_Messaggio(scheda::T(103) + QStringLiteral("  ") + scheda::T(138), QColor(255, 0, 0));
            for (int i = 0; i <= intTempoAttesa && !s.booAnnullaChiamata; ++i) {
                Mostra_Attesa(intTempoAttesa + 1 - i, intTempoAttesa + 1);
                Attendi_Secondo([&s] { return s.booAnnullaChiamata; });
            }
            Mostra_Attesa(0, 0);
        }
        if (s.booAnnullaChiamata) {
            Imposta_ComandoModem(Setup().strModemHangUp.toLatin1());
            try {
                Invia_Sgancio();
            } catch (const std::exception& e) {
                Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CmdChiama_Click"), e);
            }
            Attendi_Secondi(2);
            Scrivi_Porta("ATH0\r", "CmdChiama_Click");
            Chiudi_Sessione();
            Ripristina_Linea();
            Imposta_Porta();
            Imposta_Clessidra(false);
            Imposta_AnnullaChiamata(false);
            Abil_Chiama();
            Scrivi_Messaggio(Leggi_Dizionario(437));
            Imposta_Occupato(false);
            Pannello_Colore(kTestoBlu);
            return;
        }
        Pannello_Colore(kTestoBlu);
    }
    // 7.-8. port settings of the family
    const PortaFamiglia& porta = Famiglia_Di(sel).porta;
    if (linea == 0) Setup().intBaudRate = porta.velocita;
    Imposta_FamigliaConn(porta.famiglia, porta.formato, porta.trama);
    Imposta_Porta();
    if (porta.pausa) Attendi_Secondi(1);
    // 10.-11.
    QString esito;
    {
        const OsservaAttesa attesa([this](int resto, int limite) { Mostra_Attesa(resto, limite); });
        esito = Connetti(sel, strNumeroChiamata_, *password, 99);
    }
    Imposta_EsitoScarico(esito.toLatin1());
    if (s.booInLinea) Scrivi_Messaggio(esito);
    QString fallimento = Leggi_Dizionario(217);
    bool riuscita = esito.trimmed() == scheda::T(216) && s.booInLinea;
    // 12. start-up uploads
    if (riuscita) riuscita = Chiamata_Avvio(fallimento, avviso);
    if (riuscita && s.booInLinea) {
        // 13.
        Apri_Sessione(sel);
        MemOperazione_Impianto(216, 32, sel.strIdCliente, sel.strCodiceImpLog);
        Aggiorna_Data_Ora(sel.strCodiceImp, tcDaPC);
        const auto& offerto = Famiglia_Di(sel).callbackOfferto;
        chiediCallback_ = chkCallback->isChecked() && linea != 0 && offerto && offerto(Stato_Di(sel));
        termina();
        return;
    }
    // 14. failure: whatever is open is ended; a failed log-in says why
    if (!s.booInLinea) {
        // Logged in, then the line went: the card says the session dropped.
        const bool caduta = esito.trimmed() == scheda::T(216) && Causa_Trasferimento() == CausaTrasferimento::Caduta;
        fallimento = caduta ? scheda::T(217) + QStringLiteral(": ") + Testo_Causa(CausaTrasferimento::Caduta)
                            : Leggi_Dizionario(217);
    }
    if (!s.strCausaAccesso.isEmpty()) fallimento = scheda::T(217) + QStringLiteral(": ") + s.strCausaAccesso;
    Scrivi_Messaggio(fallimento);
    setEnabled(true);
    if (s.booInLinea || !s.strCodiceImpConn.isEmpty()) Sconnetti();
    Scrivi_Messaggio(fallimento);  // the link reset wrote its own "Not connected" over why
    Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
    CmdChiama->setText(Leggi_Dizionario(89));
    chkCallback->setEnabled(!OptSerialeG->isChecked() && Livello_Entro(2));
    Imposta_Occupato(false);
    Imposta_InLinea(false);
    Abil_Chiama();
    Imposta_Clessidra(false);
}

// The start-up uploads of the family; false with the text to show when one failed. `avviso`: the text of a
// step that failed without failing the call, shown when the call ends.
bool FrmAnImpianto::Chiamata_Avvio(QString& messaggio, QString& avviso)
{
    const auto& s = Sessione();
    const ImpiantoScelto sel = Impianto();
    StatoSequenza().booErroreCarico = false;
    const DescrittoreFamiglia& famiglia = Famiglia_Di(sel);
    if (!famiglia.avvioChiamata) {
        Scrivi_LogErrore(QStringLiteral("FrmAnImpianto.CmdChiama_Click"), 0,
                         QStringLiteral("No start-up uploads for family %1 in this build").arg(sel.intFamiglia));
        return false;
    }
    AvvioChiamata avvio;
    avvio.impianto = Impianto();
    avvio.contesto = Contesto();
    avvio.messaggio = messaggio;
    avvio.callbackSpuntato = chkCallback->isChecked();
    // A failed step ends the call: the text says so, names the step and why ("Call failed: Node data - No
    // answer within the time limit").
    const auto chiamataFallita = [&](bool scaduta) {
        const QString passo = scheda::T(51) + QStringLiteral(": ") + s.strDescrTrasf.trimmed();
        const QString testo = Con_Causa(passo);
        return scaduta && testo == passo ? passo + QStringLiteral(" - ") + scheda::T(162) : testo;
    };
    avvio.richiedi = [&](const QString& comando, int testo, const QByteArray& parametro) -> std::optional<QByteArray> {
        Imposta_DescrTrasf(Leggi_Dizionario(testo));
        const EsitoTrasferimento esito = Carica_Comando(sel.strCodiceImp, comando, 35, s.strDescrTrasf, parametro);
        Imposta_RispCarico(esito.testo());
        if (!esito.fatto()) {
            avvio.messaggio = chiamataFallita(esito.scaduto());
            return std::nullopt;
        }
        return esito.risposta();
    };
    avvio.passoFallito = [&](const QString& motivo) {
        Imposta_MotivoPasso(MotivoPasso::RispostaNonPresa, motivo);
        avvio.messaggio = chiamataFallita(false);
    };
    avvio.caricaTotale = [this] { MnuCarica_Click(); };
    avvio.rifiutato = [&] {
        Attendi_Secondi(1);
        Sconnetti();
        Imposta_EsitoScarico(Leggi_Dizionario(217).toLatin1());
        CmdChiama->setText(Leggi_Dizionario(89));
    };
    avvio.versioneNota = [this] {
        chkCallback->setVisible(true);
        Leggi_callback();
        chkCallback->setEnabled(Livello_Entro(2));
    };
    bool riuscito = false;
    {
        // Every wait of the start-up counts down its seconds after its step, as a transfer's does.
        const MostraTempoAttesa tempo(false, PMessaggi);
        riuscito = famiglia.avvioChiamata(avvio);
    }
    messaggio = avvio.messaggio;
    avviso = avvio.avviso;
    return riuscito;
}

void FrmAnImpianto::Stato_Sessione(bool inLinea, bool suaInstallazione)
{
    const QStringList linee{QStringLiteral("OptSerialeG"), QStringLiteral("OptTel1G"), QStringLiteral("OptTel2G")};
    auto* chiama = findChild<QAbstractButton*>(QStringLiteral("CmdChiama"));
    if (inLinea) {
        if (!suaInstallazione) {
            Abilita_Controllo(this, QStringLiteral("CmdChiama"), false);
            Mostra_LineaOccupata(true);
            return;
        }
        Abilita_MenuTrasferimento(this, true);
        for (const QString& nome : linee) Abilita_Controllo(this, nome, false);
        Abilita_Controllo(this, QStringLiteral("CmdChiama"), true);
        if (chiama) chiama->setText(Leggi_Dizionario(9));
        return;
    }
    for (const QString& nome : linee) Abilita_Controllo(this, nome, true);
    Mostra_LineaOccupata(false);
    Abilita_MenuTrasferimento(this, false);
    Abilita_Controllo(this, QStringLiteral("CmdChiama"), true);
    if (chiama) chiama->setText(Leggi_Dizionario(89));
    if (Livello_Entro(2))
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkCallback"))) c->setEnabled(true);
}
