// The log window's archive dialog: the backup of a choice of installations, and the restore or merge of a set.
#include "archive/FrmSistema.h"
#include "archive/FrmSistemaComune.h"

#include "archive/Backup.h"
#include "archive/FrmFraseChiave.h"
#include "archive/Fusione.h"
#include "archive/Ripristino.h"
#include "archive/SfogliaCartelle.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/system/System.h"
#include "registry/CodiciAccesso.h"
#include "shell/Livelli.h"
#include "storage/Aggiorna.h"
#include "storage/Impianti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <openssl/crypto.h>

using platform::db::Database;
using platform::db::OpenMode;
using sistema::messaggio;
using sistema::t;

// Opens the archive frame for a backup. With no installation to save it beeps, puts the reason on
// the message line and leaves the frame closed; if the check itself throws, the failure is only
// logged and nothing opens.
void FrmSistema::MnuDisco_Click()
{
    try {
        if (Nessun_Impianto()) {
            Suona_Beep(0);
            PMessaggi->setText(t(261) + QLatin1Char(' ') + t(455));
            return;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.MnuDisco_Click"), e);
        return;
    }
    // The backup and restore menus share one frame, and `cmdOK_Click` reads this flag to choose
    // between `Backup` and `Restore`, so it must be set each time the frame is opened.
    modoBackup_ = true;
    Imposta_fraArchivi();
    fraArchivi->setTitle(t(255));
    Frame1->setTitle(t(898));
    Frame1->show();
    fraArchivi->show();
}

void FrmSistema::MnuRestoreS_Click()
{
    if (!Consenti_Livello(1)) return;
    modoBackup_ = false;
    Imposta_fraArchivi();
    fraArchivi->setTitle(t(418));
    Frame1->setTitle(t(899));
    Frame1->hide();  // a restore offers only the folder lists
    fraArchivi->show();
}

// Puts the shared frame back to its starting state, whatever the last use left: choice by
// installation, first row selected, customer box blank and disabled. Title and `Frame1` are left
// to the two menu handlers, which set them afterwards.
void FrmSistema::Imposta_fraArchivi()
{
    Label1->setText(t(908));
    cmdOK->setText(t(441));
    cmdAnnulla->setText(t(442));
    optImpianto->setText(t(33) + QLatin1Char(':'));
    optCliente->setText(t(719) + QLatin1Char(' ') + t(878));
    cmdOK->setEnabled(true);
    cmdAnnulla->setEnabled(true);
    optImpianto->setChecked(true);
    Carica_Imp_Cli(lstImpianti, cboClienti);
    // The box is blanked after the lists are loaded, so a customer has to be chosen on purpose:
    // `cmdOK_Click` refuses an empty name.
    cboClienti->setEditText(QString());
    cboClienti->setEnabled(false);
    lstImpianti->setEnabled(true);
    lstImpianti->clearSelection();
    // Row 0 stands for all installations (see `Backup`), so a backup confirmed without touching
    // the list saves everything. The count is tested because `item(0)` is null in an empty list.
    if (lstImpianti->count() > 0) lstImpianti->item(0)->setSelected(true);
    Azzera_Sfoglia();
}

void FrmSistema::Azzera_Sfoglia()
{
    // The browser starts at the first sub-folder of the program folder where a set may go: not the data
    // folder nor the safety folder, which a restore replaces.
    const QString programma = platform::sys::programFolder();
    // The program folder is set first as the fallback: it stays selected when the loop finds no
    // suitable sub-folder.
    Dir1->Imposta_Percorso(programma);
    const QString dati = QFileInfo(platform::sys::dataFolder()).absoluteFilePath();
    for (const QString& s : QDir(programma).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString cartella = programma + QLatin1Char('/') + s;
        if (QFileInfo(cartella).absoluteFilePath() == dati || E_CartellaSicurezza(cartella)) continue;
        Dir1->Imposta_Percorso(cartella);
        break;
    }
    // The other two lists take their place from `Dir1`, not from `programma`, so all three follow
    // the folder really selected.
    Drive1->Imposta_Radice(Dir1->Percorso());
    File1->Imposta_Cartella(Dir1->Percorso());
}

// When the folder list cannot move to the chosen drive, the operator is told and all three lists
// return to the starting folder, so the drive box does not stay on a drive the folder list is not
// showing.
void FrmSistema::Drive1_Change()
{
    if (!Dir1->Imposta_Percorso(Drive1->Radice())) {
        Suona_Beep(0);
        messaggio(1, {}, t(900));
        Azzera_Sfoglia();
    }
}

void FrmSistema::optImpianto_Click()
{
    cboClienti->setEnabled(false);
    lstImpianti->setEnabled(true);
    // The old selection is cleared first, so that row 0 alone is selected when the operator comes
    // back from the customer choice.
    lstImpianti->clearSelection();
    if (lstImpianti->count() > 0) lstImpianti->item(0)->setSelected(true);
}

void FrmSistema::optCliente_Click()
{
    cboClienti->setEnabled(true);
    lstImpianti->clearSelection();
    lstImpianti->setEnabled(false);
}

void FrmSistema::cmdOK_Click()
{
    // A restore rewrites every archive: level 1's, whatever opened its frame.
    if (!modoBackup_ && !Consenti_Livello(1)) return;
    // An empty customer name has its own text and is caught here, so `Motivo_SceltaVuota` looks up
    // only names that are not empty. Each refusal returns before the frame is hidden, which leaves
    // it open for a correction.
    if (modoBackup_ && !optImpianto->isChecked() && cboClienti->currentText().isEmpty()) {
        Suona_Beep(0);
        PMessaggi->setText(t(23));
        return;
    }
    if (modoBackup_) {
        if (const int motivo = Motivo_SceltaVuota()) {
            Suona_Beep(0);
            PMessaggi->setText(t(motivo));
            return;
        }
    }
    fraArchivi->hide();
    Attendi_Secondi(1);
    if (modoBackup_) Backup();
    else Restore();
    // Reached after success, failure or a cancelled question alike: both operations handle their
    // own errors and return here.
    Azzera_Sfoglia();
}

void FrmSistema::cmdAnnulla_Click()
{
    PMessaggi->setText(Leggi_Dizionario(144));
    fraArchivi->hide();
    Azzera_Sfoglia();
}

// Turns an error number into a dictionary message. The groups 57, 68, 71, 3043 and 61 drop
// `descrizione`; the others show it, so callers should pass a text fit for the operator, such as
// the file in progress.
void FrmSistema::Messaggio_Errore(int numero, const QString& descrizione)
{
    Suona_Beep(3);
    switch (numero) {
    case 57:
    case 68:
    case 71:
    case 3043: messaggio(1, t(527), t(901)); break;
    case 61: messaggio(1, t(527), t(513)); break;
    case 53: messaggio(1, t(527), t(525), descrizione); break;
    // `Restore` passes 3343 itself when the set fails its checks, with the reason as the
    // description.
    case 3343: messaggio(1, t(527), t(testiArchivio::kInsiemeRifiutato), descrizione); break;
    // Any other number is shown after the general text: the 75 that `Backup` passes when the
    // choice cannot be read ends the line with " 75".
    default: messaggio(1, {}, t(517) + QStringLiteral(" %1").arg(numero), descrizione); break;
    }
}

// A backup that would hold no installation is refused before anything is written: the text says why, and the
// dialog stays open for another choice. 0 when the choice holds an installation, or when reading the registry
// fails (the backup then reports that failure itself).
int FrmSistema::Motivo_SceltaVuota() const
{
    if (optImpianto->isChecked()) return lstImpianti->selectedItems().isEmpty() ? testiArchivio::kNessunImpianto : 0;
    try {
        const QString nome = cboClienti->currentText();
        if (!Impianti_DelCliente(nome).isEmpty()) return 0;
        return Cliente_Esiste(nome) ? testiArchivio::kClienteSenzaImpianti : testiArchivio::kClienteIgnoto;
    } catch (const std::exception&) {
        return 0;
    }
}

void FrmSistema::Backup()
{
    // The access-code key goes into the set wrapped under a passphrase; without one nothing is written.
    std::optional<QString> frase = QString();
    // The optional starts as an engaged empty string, so when no passphrase is required the backup
    // goes on with an empty one. Only a dialog closed without a passphrase leaves it without a
    // value.
    if (Backup_ChiedeFrase()) frase = FrmFraseChiave::Chiedi_Nuova(this);
    if (!frase) {
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    // Overwrites the passphrase on every way out from here. The guard comes after the test above
    // because it dereferences `frase`.
    const auto cancella = qScopeGuard([&] { frase->fill(QLatin1Char(' ')); });
    Occupato(true);
    PMessaggi->setText(Leggi_Dizionario(255));
    QStringList codici;
    bool tutti = false;
    try {
        if (optImpianto->isChecked()) {
            // Row 0 means all, so the loop starts at 1 and never takes that row's text as a code.
            // With rows "all", A, B and row 0 selected, A and B get selected too, `codici` becomes
            // A, B and `tutti` is true. A customer's installations leave `tutti` false, even if
            // they are all there are.
            tutti = lstImpianti->count() > 0 && lstImpianti->item(0)->isSelected();
            for (int i = 1; i < lstImpianti->count(); ++i) {
                if (tutti) lstImpianti->item(i)->setSelected(true);
                if (lstImpianti->item(i)->isSelected()) codici << lstImpianti->item(i)->text();
            }
        } else {
            // The registry is read again here: if `Motivo_SceltaVuota` could not read it, it let
            // the choice pass, and a failure that persists is reported by the catch below.
            codici = Impianti_DelCliente(cboClienti->currentText());
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Backup"), e);
        Occupato(false);
        Messaggio_Errore(75, QString::fromUtf8(e.what()));
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    // A restore may have left the file list on `*.$$$`; a backup shows all files again.
    File1->Imposta_Schema(QStringLiteral("*.*"));
    const EsitoBackup esito = Esegui_Backup(Dir1->Percorso(), codici, tutti, *frase);
    Imposta_Clessidra(false);
    if (!esito.riuscito) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Backup"), esito.numero, esito.errore);
        Messaggio_Errore(esito.numero, esito.fileInCorso);
        Imposta_Occupato(false);
        PMessaggi->setText(Leggi_Dizionario(455));
        return;
    }
    Imposta_Occupato(false);
    Suona_Beep(0);
    PMessaggi->setText(t(256) + QStringLiteral(": ") + QFileInfo(esito.cartella).fileName());
    // Recorded only after a successful backup, and before the refill, so the new entry can appear
    // in the grid if the filter admits it.
    MemOperazione(255, 252);
    DipVarSistema();
}

// Asks everything first and changes the archives last: set check, safety copy, replace or merge,
// operators' rights, passphrase, then `Applica_Ripristino`. Every earlier return skips that call,
// so a new question belongs before it.
void FrmSistema::Restore()
{
    const QString origine = Dir1->Percorso();
    // An older set without list file: say so and ask whether to go on.
    bool conElenco = Ha_FileElenco(origine);
    File1->Imposta_Schema(QStringLiteral("*.$$$"));
    if (!conElenco) {
        Suona_Beep(0);
        messaggio(1, t(527) + QLatin1Char(' ') + t(913), t(914), t(915));
        // -1 is the yes answer of `messaggio`; anything else stops. The busy state has not begun
        // yet, so this exit does not go through `fine`.
        if (messaggio(2, t(916), t(917), t(918), t(919), t(920)) != -1) {
            File1->Imposta_Schema(QStringLiteral("*.*"));
            Suona_Beep(0);
            PMessaggi->setText(Leggi_Dizionario(455));
            return;
        }
    }
    Occupato(true);
    PMessaggi->setText(Leggi_Dizionario(422));
    // Common ending for every exit after `Occupato(true)`: it removes the hourglass, leaves a
    // closing text and ends the busy state. A return added below must call it, or the window stays
    // busy.
    auto fine = [this](int testo, bool beep) {
        Imposta_Clessidra(false);
        if (beep) Suona_Beep(0);
        PMessaggi->setText(testo == 909 ? t(909) : Leggi_Dizionario(testo));
        Imposta_Occupato(false);
    };
    // The set is read and checked whole before anything changes.
    const InsiemeLetto insieme = Leggi_Insieme(origine);
    if (!insieme.valido) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Restore"), 3343, insieme.errore);
        Messaggio_Errore(3343, insieme.errore);
        fine(455, false);
        return;
    }
    QStringList registro;
    try {
        Pulisci_Residui();
        // The installations present before the restore. This list decides whether replace or merge
        // is asked at all, which ones a replacement loses and which ones a merge asks about.
        registro = Impianti_Registro();
    } catch (const platform::PlatformError& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Restore"), e);
        Messaggio_Errore(e.number(), e.description());
        fine(455, false);
        return;
    }
    // Without a way back nothing is replaced: the operator learns why the safety copy failed.
    if (!E_CartellaSicurezza(origine)) {
        // Skipped when the set is the safety folder itself: a new safety copy would replace the
        // very set being restored.
        try {
            Copia_Sicurezza();
        } catch (const platform::PlatformError& e) {
            Scrivi_LogErrore(QStringLiteral("FrmSistema.Copia_Sicurezza"), e);
            Suona_Beep(3);
            messaggio(1, t(527), t(testiArchivio::kSicurezzaFallita), e.number() == 61 ? t(513) : e.description());
            fine(455, false);
            return;
        }
    }

    // With an empty registry there is nothing to merge with or lose, so this default stands and no
    // question is asked.
    ModoRipristino modo = ModoRipristino::SostituisciTutto;
    QString lista = insieme.elenco;
    if (!registro.isEmpty()) {
        for (;;) {
            Suona_Beep(0);
            // 0 abandons the restore, 2 merges, any other answer means replace all. That one needs
            // a second confirmation; refusing it returns to this question instead of ending the
            // restore.
            const int scelta = messaggio(3, {}, t(902), t(903), t(904), t(920), t(905));
            if (scelta == 0) {
                fine(455, true);
                return;
            }
            if (scelta == 2) {
                modo = ModoRipristino::Unisci;
                break;
            }
            Suona_Beep(0);
            // The operator learns which current installations go without coming back from the set.
            const QStringList fuori = Impianti_FuoriDalSet(registro, insieme);
            // The names are cut at 200 characters but the count is always complete: if A and B are
            // lost, the text ends in "2 (A, B)".
            const QString perse = fuori.isEmpty() ? Leggi_Dizionario(927)
                                                  : t(testiArchivio::kFuoriDalSet) + QLatin1Char(' ') + QString::number(fuori.size()) +
                                                        QStringLiteral(" (") + fuori.join(QStringLiteral(", ")).left(200) + QLatin1Char(')');
            if (messaggio(2, Leggi_Dizionario(926), perse, Leggi_Dizionario(21)) == -1) break;
        }
        Imposta_Clessidra(true);
    }
    if (modo == ModoRipristino::Unisci) {
        for (size_t i = 0;;) {
            // Parsed again on each pass, because removing an entry shifts the positions of those
            // after it. For the same reason `i` stays put after a removal: with A, B, C and B
            // removed at index 1, C is now at index 1.
            const std::vector<VoceImpianto> voci = Voci_Impianti(lista, insieme.formato.primo - 1);
            if (i >= voci.size()) break;
            const VoceImpianto& v = voci[i];
            // An installation not yet in the registry conflicts with nothing, so it stays in the
            // list without a question.
            if (!registro.contains(v.codice)) {
                ++i;
                continue;
            }
            const int r = messaggio(3, t(40) + QLatin1Char(' ') + v.codice + QLatin1Char(' ') + t(906), t(907), {},
                                    Leggi_Dizionario(578), Leggi_Dizionario(579), Leggi_Dizionario(578) + QLatin1Char(' ') + Leggi_Dizionario(897));
            // 2 accepts this entry and all those after it; -1 accepts only this one; any other
            // answer takes it out of the list, and so out of the merge.
            if (r == 2) break;
            if (r == -1) ++i;
            else lista.remove(v.inizio, v.lunghezza);
        }
        // `primo` counts from 1, so the text before the first entry is `primo - 1` characters
        // long: with `primo` 11, a list of 10 characters has no entry left. Nothing is applied and
        // the operation is not recorded.
        if (lista.size() <= insieme.formato.primo - 1) {
            File1->Imposta_Schema(QStringLiteral("*.*"));
            fine(909, false);
            return;
        }
    }
    // Operators from a set gain no rights without the word of a level-1 operator.
    bool confermati = false;
    try {
        Database attuale(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        Database backup(origine + QLatin1Char('/') + insieme.Nel_Set(kDbAnagraf), OpenMode::ReadOnly);
        const QStringList nomi = Operatori_DaConfermare(attuale, backup);
        // Both databases are closed before the question and before `Applica_Ripristino` works on
        // the archives.
        attuale.close();
        backup.close();
        // With no names to confirm the answer is yes. Otherwise it takes an operator with the
        // right to manage operators who answers yes; without that right no question is put and
        // `confermati` stays false, as it does when either database cannot be read. The restore
        // goes on in every case.
        if (nomi.isEmpty()) confermati = true;
        else if (Livello_Consente(Diritto::GestioneOperatori))
            confermati = messaggio(2, t(testiArchivio::kOperatoriDiritti), nomi.join(QStringLiteral(", ")).left(200),
                                   t(testiArchivio::kOperatoriConferma)) == -1;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Restore"), e);
    }
    // The set's access codes need its passphrase unless its key is this machine's own; without it the
    // rest is restored and the codes are typed again.
    QByteArray chiave;
    // Wipes the key from memory on every exit, including the failure return below. `chiave` stays
    // empty when no passphrase is needed.
    const auto cancella = qScopeGuard([&] { OPENSSL_cleanse(chiave.data(), size_t(chiave.size())); });
    if (Ripristino_ChiedeFrase(insieme)) {
        // The hourglass is taken off while the operator types the passphrase and put back before
        // the restore begins.
        Imposta_Clessidra(false);
        chiave = FrmFraseChiave::Apri_Chiave(this, insieme.chiaveAvvolta);
    }
    Imposta_Clessidra(true);
    const EsitoRipristino esito = Applica_Ripristino(origine, insieme, modo, lista, confermati, chiave);
    if (!esito.riuscito) {
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Restore"), esito.numero, esito.errore);
        Messaggio_Errore(esito.numero, esito.errore);
        fine(455, false);
        return;
    }
    if (!Voci_Elenco(lista).isEmpty()) {
        if (modo == ModoRipristino::Unisci) messaggio(1, t(527), t(910));
        else messaggio(1, {}, t(923));
    }
    if (!esito.operatoriSenzaCodice.isEmpty())
        messaggio(1, t(testiArchivio::kCodiceGiaInUso), esito.operatoriSenzaCodice.join(QStringLiteral(", ")).left(200),
                  t(testiArchivio::kNuovoCodice));
    Imposta_Clessidra(false);
    // Runs on the archives just restored, before the registry is opened again for the operators'
    // parameters.
    Aggiorna_Database();
    try {
        Database anagraf(Percorso_Dati(kDbAnagraf));
        objParamOper().Gestisci_Ripristino(anagraf);
    } catch (const std::exception& e) {
        // The archives are already in place by now, so a failure here is logged and does not turn
        // the restore into a failed one.
        Scrivi_LogErrore(QStringLiteral("FrmSistema.Restore"), e);
    }
    // Access codes stored under another machine's key cannot be read here: they are never sent as they
    // stand, and the operator is told to type them again.
    if (esito.codiciDaRidigitare)
        messaggio(1, t(527), t(testiArchivio::kCodiciNonRipristinati), t(testiArchivio::kCodiciDaRidigitare));
    else if (!Verifica_ChiaveCodici().isEmpty())
        messaggio(1, t(527), t(1019), t(testiArchivio::kCodiciDaRidigitare));
    // Recorded after the archives have been rewritten: an entry made earlier would go into the log
    // that a full replacement overwrites. The grid is refilled last and so reads the restored log.
    MemOperazione(418, 252);
    fine(420, true);
    DipVarSistema();
}

