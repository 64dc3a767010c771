// The codes and keys window's editing: a row of a grid opens its key, user or reader panel, whose boxes
// write the model; the access codes of the codes page; Save and Cancel.

#include "programming/FrmAttivatori.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "programming/Attivatori.h"
#include "programming/CambioCodice.h"
#include "programming/FrmAttivatoriAusili.h"
#include "programming/FrmDnCodici.h"
#include "programming/FrmLogin.h"
#include "registry/Anagrafica.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/Settori.h"
#include "storage/Operazioni.h"
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

using namespace finestra_attivatori;

// ---- editing a row

bool FrmAttivatori::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        auto* g = qobject_cast<QTableWidget*>(o);
        if (g && (k == Qt::Key_Return || k == Qt::Key_Enter) && g != GridKeyPask) {
            Griglia_Click(g, g->currentRow());
            return true;
        }
    }
    return FinestraProgrammazione::eventFilter(o, e);
}

void FrmAttivatori::Griglia_Click(QTableWidget* g, int riga)
{
    const auto* numero = g->item(riga, 0);
    if (riga < 0 || !numero || numero->text().isEmpty()) return;
    const auto& sel = Selezione();
    g->setCurrentCell(riga, 0);
    if (g == GridKeyDK) {
        grigliaSel_ = g;
        intRigaSel = riga;
        if (Lettore_Valido()) Apri_ChiaveDK(riga);
        return;
    }
    if (g == GridKeyPask) {
        if (!Senza_Fili()) return;
        grigliaSel_ = g;
        intRigaSel = riga;
        if (!Utente_Valido()) return;
        Apri_UtentePask(riga);
        g->setCurrentCell(riga, 1);
        return;
    }
    if (g == GridKeyDorvo) {
        grigliaSel_ = g;
        intRigaSel = riga;
        if (!Riga_Valida()) return;
        Apri_ChiaveDorvo(riga);
        g->setCurrentCell(riga, 1);
        return;
    }
    const PannelloChiavi pannello = Modello().pannello;
    if (pannello == PannelloChiavi::Scelta) {
        grigliaSel_ = g;
        intRigaSel = riga;
        if (Riga_Valida()) Apri_ChiaveKest(riga);
    } else if (pannello == PannelloChiavi::Caselle && numero->text() != QLatin1String("10")) {
        grigliaSel_ = g;
        intRigaSel = riga;
        if (!Riga_Valida()) return;
        FraAbilKC->setEnabled(false);
        Apri_ChiaveLirnu(riga);
    }
}

void FrmAttivatori::Apri_ChiaveKest(int i)
{
    const ChiaveRec r = Chiavi()[size_t(i)];
    PctSceltaKey->setVisible(true);
    Spunta(ChkAbilKey, !r.Abilitato);
    Testo(TxtNomeU, r.Portatore);
    LstChiavi->clear();
    for (int k = 0; k < 3; ++k) LstChiavi->addItem(Leggi_Dizionario(320 + k));
    LstChiavi->setCurrentRow(-1);
}

void FrmAttivatori::Apri_ChiaveLirnu(int i)
{
    const ChiaveRec r = Chiavi()[size_t(i)];
    PctKeyLirnu->setVisible(true);
    Testo(TxtNomeULirnu, r.Portatore.trimmed());
    Vettore_Settori(r.Settore);
    for (int k = 0; k < Max_Settori() && k < 8; ++k) Spunta(ChkSetLirnu[size_t(k)], StatoSettori().aSettoriSel[size_t(k)] == 1);
}

void FrmAttivatori::Apri_ChiaveDorvo(int i)
{
    PctKeyDorvo->setVisible(true);
    ChkSceltaAR->setEnabled(false);
    const ChiaveRec r = Chiavi()[size_t(i)];
    Spunta(ChkAbilDorvo, r.Abilitato);
    Testo(TxtNomeUDorvo, r.Portatore.trimmed());
    Vettore_Settori(r.Settore);
    for (int k = 0; k < 24; ++k) {
        ChkSettore[size_t(k)]->setEnabled(k < Max_Settori());
        if (k < Max_Settori()) Spunta(ChkSettore[size_t(k)], StatoSettori().aSettoriSel[size_t(k)] == 1);
    }
    for (int k = 0; k < 4; ++k) OptLivello[size_t(k)]->setText(T(3) + QLatin1Char(' ') + QString::number(k + 1));
    const bool codice = r.CK == 0;
    if (codice) {
        OptLivello[4]->setText(T(542) + QStringLiteral(" 1"));
        OptLivello[5]->setText(T(542) + QStringLiteral(" 2"));
    } else {
        OptLivello[4]->setText(QStringLiteral("MASTER"));
    }
    OptLivello[5]->setVisible(codice);
    // A level outside 0 to 6 selects no option and is kept as it is.
    int opzione = -1;
    if (r.Livello == 0 || r.Livello == 5) opzione = 4;
    else if (r.Livello == 6) opzione = 5;
    else if (r.Livello >= 1 && r.Livello <= 4) opzione = r.Livello - 1;
    if (opzione >= 0) {
        OptLivello[size_t(opzione)]->setChecked(true);
        Regola_Livello(opzione);
    } else {
        for (QRadioButton* o : OptLivello) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    // The flag shows as stored and is set only once the operator chose level 1 or 2 for the code.
    Spunta(ChkSceltaAR, Chiavi()[size_t(i)].AntiRapina != 0);
    ChkSceltaAR->setEnabled(false);
}

void FrmAttivatori::Regola_Livello(int k)
{
    if (!Riga_Valida() || grigliaSel_ != GridKeyDorvo) return;
    ChiaveRec& r = Chiavi()[size_t(intRigaSel)];
    if (k <= 3) r.Livello = qint16(k + 1);
    else if (k == 4) r.Livello = r.CK == 1 ? 0 : r.CK == 0 ? 5 : 6;
    else r.Livello = 6;
    Scrivi_Cella(GridKeyDorvo, 5, Livello_Testo(r.Livello));
    if (k <= 1 && r.CK == 0) {
        ChkSceltaAR->setEnabled(true);
    } else {
        ChkSceltaAR->setEnabled(false);
        Spunta(ChkSceltaAR, false);
        r.AntiRapina = 0;
        Scrivi_Cella(GridKeyDorvo, 8, QString());
    }
}

void FrmAttivatori::Regola_Settori(int k, bool lettore)
{
    if (k >= Max_Settori()) return;
    auto& flag = StatoSettori().aSettoriSel;
    if (lettore) {
        if (!Lettore_Valido()) return;
        for (int i = 0; i <= k; ++i) flag[size_t(i)] = ChkSetDKLirnu[size_t(i)]->isChecked() ? 1 : 0;
        ChiaveRec& r = Lettori()[size_t(intRigaSel)];
        r.Settore = Maschera_Settori();
        GridKeyDK->setCurrentCell(intRigaSel, 2);
        Scrivi_Cella(GridKeyDK, 2, Settori(r.Settore));
        return;
    }
    if (!Riga_Valida()) return;
    const bool dorvo = grigliaSel_ == GridKeyDorvo;
    for (int i = 0; i <= k; ++i)
        flag[size_t(i)] = (dorvo ? ChkSettore[size_t(i)] : ChkSetLirnu[size_t(std::min(i, 7))])->isChecked() ? 1 : 0;
    ChiaveRec& r = Chiavi()[size_t(intRigaSel)];
    r.Settore = Maschera_Settori();
    Scrivi_Cella(grigliaSel_, 2, Settori(r.Settore));
}

void FrmAttivatori::Apri_UtentePask(int n)
{
    PctKeyPask->setVisible(true);
    booEventiAttivi = false;
    Imposta_AreeUtente(false, QString());
    const UtenteAttivatori u = Utenti()->utente(n);
    Spunta(ChkUsrOn, u.attivo == 1);
    Testo(txtUsrNoun, u.nome);
    Imposta_AreeUtente(true, u.aree);
    booEventiAttivi = true;
}

void FrmAttivatori::Imposta_AreeUtente(bool riempi, const QString& aree)
{
    const bool prima = booEventiAttivi;
    booEventiAttivi = false;
    const int lim = std::clamp<int>(LimitiImpianto().intLimSettori, 0, 8);
    const int max = std::min(Max_Settori(), lim);
    Spunta(ChkUsrAreaAll, false);
    ChkUsrAreaAll->setEnabled(false);
    for (int k = 0; k < 8; ++k) {
        Spunta(ChkUsrAreaSel[size_t(k)], false);
        ChkUsrAreaSel[size_t(k)]->setEnabled(false);
        ChkUsrAreaSel[size_t(k)]->setVisible(k < lim);
    }
    if (riempi && max > 0) {
        Spunta(ChkUsrAreaAll, aree.left(1) == QLatin1String("1"));
        ChkUsrAreaAll->setEnabled(true);
        for (int k = 1; k <= max; ++k) {
            Spunta(ChkUsrAreaSel[size_t(k - 1)], aree.mid(k, 1) == QLatin1String("1"));
            ChkUsrAreaSel[size_t(k - 1)]->setEnabled(true);
        }
    }
    booEventiAttivi = prima;
}

QString FrmAttivatori::Testo_AreeUtente() const
{
    const int lim = std::clamp<int>(LimitiImpianto().intLimSettori, 0, 8);
    QString t(lim + 1, QLatin1Char('0'));
    if (ChkUsrAreaAll->isChecked()) t[0] = QLatin1Char('1');
    for (int k = 1; k <= std::min(Max_Settori(), lim); ++k)
        if (ChkUsrAreaSel[size_t(k - 1)]->isChecked()) t[k] = QLatin1Char('1');
    return t;
}

void FrmAttivatori::Aree_Cambiate(bool tutte)
{
    if (!booEventiAttivi || !Utente_Valido()) return;
    booEventiAttivi = false;
    const int max = std::min<int>(Max_Settori(), std::clamp<int>(LimitiImpianto().intLimSettori, 0, 8));
    if (tutte) {
        for (int k = 0; k < max; ++k) Spunta(ChkUsrAreaSel[size_t(k)], ChkUsrAreaAll->isChecked());
    } else {
        bool ognuna = max > 0;
        for (int k = 0; k < max; ++k) ognuna = ognuna && ChkUsrAreaSel[size_t(k)]->isChecked();
        Spunta(ChkUsrAreaAll, ognuna);
    }
    UtenteAttivatori u = Utenti()->utente(intRigaSel);
    u.aree = Testo_AreeUtente();
    Utenti()->modifica(intRigaSel, u);
    GridKeyPask->setCurrentCell(intRigaSel, 2);
    Scrivi_Cella(GridKeyPask, 2, Utenti()->testoAree(u.aree, Max_Settori()));
    booEventiAttivi = true;
}

void FrmAttivatori::Apri_ChiaveDK(int i)
{
    booEventiAttivi = false;
    const ChiaveRec r = Lettori()[size_t(i)];
    Testo(TxtNomeDKLirnu, r.Portatore.trimmed());
    Vettore_Settori(r.Settore);
    for (int k = 0; k < Max_Settori() && k < 8; ++k) Spunta(ChkSetDKLirnu[size_t(k)], StatoSettori().aSettoriSel[size_t(k)] == 1);
    LblNomeDKLirnu->setText(T(537) + QLatin1Char(' ') + QString::number(r.Indice));
    Spunta(ChkStatoDK, r.Stato != 0 && r.Stato != 255);
    PctKeyDKLirnu->setVisible(r.Stato != 255);
    BoxStatoDK->setVisible(r.Stato != 255);
    booEventiAttivi = true;
}

// ---- the codes page

void FrmAttivatori::LblCodiceImp_Click()
{
    if (Senza_Fili()) return;
    Operatori().booCodiceAccettato = false;
    // The installation's own code is the current one, also while another waits for Save: taking it back
    // is no clash with a registered installation.
    FrmLogin dialogo(Selezione().strCodiceImp, this);
    dialogo.Esegui(QStringLiteral("FrmAttivatori"));
    Operatori().booCodiceAccettato = dialogo.Confermato();
    if (dialogo.Confermato()) LblCodiceImp->setText(dialogo.Codice());
    if (Verifica_Connessione(Selezione().strCodiceImp) == "KO_MATES" || !Permesso(Diritto::CambioCodice) ||
        !Operatori().booCodiceAccettato)
        return;  // the code waits for Save
    // A new code renames the installation's files and rewrites every archive that holds it.
    if (dialogo.Codice() != Selezione().strCodiceImp &&
        Mostra_MsgBox(2, QString(), Leggi_Dizionario(527), T(389) + QLatin1Char(' ') + dialogo.Codice() + QStringLiteral(" ?")) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        LblCodiceImp->setText(Selezione().strCodiceImp);
        return;
    }
    QString avviso;
    {
        FrmDnCodici finestra(*this);
        finestra.Esegui();
        avviso = finestra.Avviso();
    }
    Attendi_Secondi(1);
    Form_Activate();
    if (!avviso.isEmpty()) Scrivi_Messaggio(avviso, kColoreErrore);
}

void FrmAttivatori::LblTeleGest_Click() { Codice_Click(true); }
void FrmAttivatori::LblTeleS_Click() { Codice_Click(false); }

void FrmAttivatori::Codice_Click(bool installatore)
{
    const int ammesso = installatore ? 1 : 5;
    if (Livello() != ammesso) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(456));
        return;
    }
    const auto& sel = Selezione();
    const QString colonna = installatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
    std::optional<QString> attuale = codiceNuovo_;
    if (!attuale) attuale = Decifra_CodiceAccesso(sel.strCodAccesso, sel.strCodiceImp, colonna);
    FrmCoUtenti dialogo(sel.intFamiglia, sel.strTipoCentrale, installatore, attuale, this);
    dialogo.Esegui(QStringLiteral("FrmAttivatori"));
    if (!dialogo.Confermato() || !dialogo.Cambiato()) return;
    codiceNuovo_ = dialogo.Codice();
    (installatore ? LblTeleGest : LblTeleS)->setText(Maschera_CodiceAccesso(*codiceNuovo_));
}

// ---- Save and Cancel

void FrmAttivatori::Salva()
{
    auto& sel = Selezione();
    const QString vecchio = LblCodice->text();
    const QString nuovo = LblCodiceImp->text();
    const bool cambio = nuovo != vecchio;
    // The installation code change renames files and rewrites every archive: only after a confirmation.
    if (cambio && Mostra_MsgBox(2, QString(), Leggi_Dizionario(527), T(389) + QLatin1Char(' ') + nuovo + QStringLiteral(" ?")) == 0) {
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    const auto& linea = Sessione();
    Imposta_Occupato(true);
    setEnabled(false);
    Nascondi_SceltaKey();
    PctKeyLirnu->setVisible(false);
    const int famiglia = sel.intFamiglia;
    CambioRegistro r;
    r.vecchio = vecchio;
    r.nuovo = nuovo;
    r.famiglia = famiglia;
    r.colonna = Operatori().booInstallatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
    r.accesso = codiceNuovo_;
    if (Modello().utente2) r.utente2 = OptUtente2->isChecked();
    const QString procedura = QStringLiteral("FrmAttivatori.CmdSalva_Click");
    bool ok = false;
    const EsitoCambio esito = Esegui_CambioCodice(r, procedura);
    const bool codici = esito == EsitoCambio::Cambiato || esito == EsitoCambio::Registrato;
    if (codici) {
        LblCodice->setText(sel.strCodiceImp);
        LblCodiceImp->setText(sel.strCodiceImp);
        codiceNuovo_.reset();
        ok = Utenti() ? Utenti()->salva(sel.strCodiceImp)
                      : Salva_Chiavi(sel.strCodiceImp, famiglia, sel.strTipoCentrale, OptCKAbil[0]->isChecked(),
                                     procedura);
    }
    setEnabled(true);
    Imposta_Occupato(false);
    if (!ok) {
        // Nothing of the failed step is stored; the window stays as it is, to be saved again. The codes are
        // committed before the keys: when only the keys failed, the text says the codes were saved.
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(codici ? testiAttivatori::kSoloCodici : testiAttivatori::kNonSalvato));
        if (codici) MemOperazione(74, 381, 1, sel.strIdCliente);
        return;
    }
    MemOperazione(74, 381, 1, sel.strIdCliente);
    Suona_Beep(1);
    Scrivi_Messaggio(Leggi_Dizionario(430));
    Vis_Tab();
}

void FrmAttivatori::CmdAnnulla_Click() { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); }

void FrmAttivatori::Image1_Click()
{
    intPagina() = 1;
    Torna_Precedente(this);
}

