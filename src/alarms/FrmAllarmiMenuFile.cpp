// The alarm window's File menu: the list saved as text or as a database (with its dialog), the recent-alarm
// archive cleared, the list printed.
#include "alarms/FrmAllarmi.h"
#include "alarms/FrmAllarmiComune.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/StampeRegistro.h"
#include "shell/CartellaEsportazioni.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using finestraAllarmi::Clessidra;
using finestraAllarmi::kTestoNonEliminato;
using finestraAllarmi::Occupato;
using finestraAllarmi::t;
using finestraAllarmi::Testo_Esclusi;

namespace {

constexpr int kTestoFuoriDati = 841;   // the export target lies in the data folder
constexpr int kTestoTrattenuti = 842;  // alarms not yet in their history were kept
constexpr int kTestoNomeFile = 843;
constexpr int kTestoTipoFile = 844;
constexpr int kTestoNonSalvato = 862;  // an export that failed (the error log says why)

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// File menu

GrigliaAllarmi* FrmAllarmi::Griglia_Visibile() const
{
    // The histories' tab is made by the time it is shown.
    return SSTAllarmi->currentIndex() == 0 ? GridAll : Storici().grdAllImpianto;
}

// Saves what the visible tab shows. The text export writes the rows already in the grid's model,
// while the database export composes its sources again from the filter or the histories' options.
// Target checks come first, so a refused path or a declined overwrite writes nothing.
void FrmAllarmi::MnuSalva_Click()
{
    Occupato occupato;
    // Opened for the window: an alarm that takes the screen closes it, as it closes every such dialog.
    Dialogo<DialogoSalvaAllarmi> dialogo(this, Cartella_Esportazioni(), QStringLiteral("Storico"));
    // The order of the tests matters: the dialog may be gone when Esegui returns, so it is checked
    // before its path is read. A window unloaded meanwhile also ends the command.
    if (dialogo->Esegui(QStringLiteral("FrmAllarmi")) != QDialog::Accepted || !dialogo || Finestra_Scaricata(this) ||
        dialogo->Percorso().trimmed().isEmpty())
        return;
    const QString percorso = dialogo->Percorso();
    if (Percorso_InDati(percorso)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoFuoriDati), kColoreErrore);
        return;
    }
    // The overwrite question is asked here alone, as the dialog's file browser has its own turned
    // off. An answer of 0 gives up the export.
    if (QFileInfo::exists(percorso) && Mostra_MsgBox(2, QString(), Leggi_Dizionario(258)) == 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    bool riuscito = false;
    QStringList esclusi;  // histories left out
    if (dialogo->Tipo() == 1) {
        Clessidra clessidra;
        riuscito = Salva_Testo(percorso, *Griglia_Visibile()->Modello());
        if (SSTAllarmi->currentIndex() != 0) esclusi = Storici().grdAllImpianto->Modello()->Illeggibili();
    } else {
        Clessidra clessidra;
        // The rows the view selects now: the list's query, or the histories as the tab's options say.
        booSalvaDB = true;
        std::vector<SorgenteAllarmi> sorgenti;
        bool letto = true;
        try {
            if (SSTAllarmi->currentIndex() == 0) {
                sorgenti.push_back(Componi_Query(filtro, Impianti_NonVisibili()));
            } else {
                QDateTime inizio, fine;
                // Without a valid period there is nothing to select: the exception reaches the
                // outer handler, which makes the whole export fail rather than save an unbounded
                // one.
                if (!Limiti_Storici(&inizio, &fine))
                    throw platform::PlatformError(13, QStringLiteral("The period of the histories is no date and time"));
                // As the list: a history already found unreadable, or that cannot be opened now, is left out.
                const ModelloAllarmi& lista = *Storici().grdAllImpianto->Modello();
                esclusi = lista.Illeggibili();
                // Each history is probed before it becomes a source. With five chosen, one already
                // known as unreadable and one whose file is missing, three are exported and two
                // paths end in the list of exclusions.
                for (SorgenteAllarmi& s : Sorgenti_Storici(Impianti_Scelti(), inizio, fine)) {
                    if (esclusi.contains(s.percorso)) continue;
                    try {
                        if (!QFileInfo::exists(s.percorso))
                            throw platform::PlatformError(3024, QStringLiteral("The alarm history %1 is missing").arg(s.percorso));
                        platform::db::Database db(s.percorso, platform::db::OpenMode::ReadOnly);
                        if (db.keyColumn(QStringLiteral("Allarmi")).isEmpty())
                            throw platform::PlatformError(3024, QStringLiteral("%1 holds no alarms table").arg(s.percorso));
                        sorgenti.push_back(std::move(s));
                    } catch (const std::exception& e) {
                        // Caught inside the loop, so that one bad history costs only itself; the
                        // outer handler is for failures that stop the whole selection.
                        Scrivi_LogErrore(QStringLiteral("FrmAllarmi.Scrivi_Allarmi"), e);
                        esclusi << s.percorso;
                    }
                }
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmAllarmi.SaveFile_mdb"), e);
            letto = false;
        }
        // When the selection failed, the short circuit skips SaveFile_mdb, so the target is not
        // written. The grid's current sort direction is handed on to the export.
        riuscito = letto && SaveFile_mdb(percorso, sorgenti, Griglia_Visibile()->Modello()->Decrescente());
        booSalvaDB = false;
    }
    if (riuscito) {
        // The path is remembered only after a successful export. Histories left out do not make it
        // a failure: they turn the message into a warning that names them.
        Ricorda_Esportazione(percorso);
        Suona_Beep(0);
        if (esclusi.isEmpty()) Scrivi_Messaggio(Leggi_Dizionario(430));
        else Scrivi_Messaggio(Testo_Esclusi(esclusi, t(430)), kColoreAvviso);
    } else {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoNonSalvato), kColoreErrore);
    }
}

// Clears the archive rows that the filter in force selects, from the first tab only. The steps are
// right, confirmation, deletion, message, filter reset and refill.
void FrmAllarmi::MnuCancella_Click()
{
    // The right first: a refused deletion asks nothing.
    if (!Livello_Cancella(objParamOper().intLivello) || SSTAllarmi->currentIndex() != 0) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(107));
        return;
    }
    // Only -1 goes ahead; any other answer counts as a refusal.
    if (Mostra_MsgBox(2, QString(), Leggi_Dizionario(131), Leggi_Dizionario(530)) != -1) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(455));
        return;
    }
    Occupato occupato;
    // The window stays disabled through the deletion and the refill; both ways out below enable it
    // again.
    setEnabled(false);
    EsitoSvuota esito;
    {
        Clessidra clessidra;
        QStringList nonVisibili;
        try {
            nonVisibili = Impianti_NonVisibili();
            // The query is built from the filter and the installations hidden from the operator,
            // as for the export of this tab. An exception is logged and treated like a failed
            // deletion.
            esito = Svuota_Archivio(Componi_Query(filtro, nonVisibili));
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmAllarmi.MnuCancella_Click"), e);
            esito.riuscito = false;
        }
    }
    // On failure the filter and the rows shown stay as they were.
    if (!esito.riuscito) {
        setEnabled(true);
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(kTestoNonEliminato), kColoreErrore);
        return;
    }
    if (esito.selezionati == 0) {
        Suona_Beep(3);
        // An empty selection is reported, yet the filter is still reset and the list refilled.
        // Otherwise alarms that were kept are counted: 40 selected with 3 kept shows the text
        // followed by ": 3".
        Scrivi_Messaggio(Leggi_Dizionario(104));
    } else if (esito.trattenuti > 0) {
        Scrivi_Messaggio(Leggi_Dizionario(kTestoTrattenuti) + QStringLiteral(": ") + QString::number(esito.trattenuti),
                         kColoreAvviso);
    }
    // The reset has to follow the deletion, whose query was built from this filter; the refill
    // then runs without one.
    Azzera_Filtro();
    Attendi_Secondi(1);
    booSalvaDB = false;
    DipVarAll();
    setEnabled(true);
}

// The lists hold the alarms the window selects, of any installation: the family of the installation
// selected elsewhere has no bearing on them.
void FrmAllarmi::MnuStampa_Click()
{
    const GrigliaAllarmi* griglia = Griglia_Visibile();
    const bool storici = griglia != GridAll;
    QString titolo = windowTitle();
    QString periodo;
    // Rows of several installations' histories read right only with their codes, under the tab's title and
    // the period shown.
    const bool codici = storici && griglia->Modello()->Sorgenti().size() > 1;
    QDateTime inizio, fine;
    if (codici) {
        titolo = SSTAllarmi->tabText(1).trimmed().toUpper();
        // An invalid period does not stop the print: the heading is just left without one.
        if (Limiti_Storici(&inizio, &fine)) {
            const QString formato = QStringLiteral("dd-MM-yyyy hh:mm:ss");
            periodo = t(879) + QLatin1Char(' ') + inizio.toString(formato) + QLatin1Char(' ') + t(880) +
                      QLatin1Char(' ') + fine.toString(formato);
        }
    }
    // The document is built inside the callback, from the grid's model as it is when the callback
    // runs; the title and the period are captured as copies.
    const bool stampato = registro::Esegui_Stampa(this, QStringLiteral("FrmAllarmi.StampaTabella"),
                                                  [griglia, titolo, periodo, codici] {
        return std::vector<platform::printer::PrintDocument>{
            Stampa_Tabella(*griglia->Modello(), titolo, periodo, codici)};
    });
    // Histories left out are named only after a print that went through, since the paper shows
    // just the rows that could be read.
    if (stampato && storici && !griglia->Modello()->Illeggibili().isEmpty())
        Scrivi_Messaggio(Testo_Esclusi(griglia->Modello()->Illeggibili()), kColoreAvviso);
}

// ---------------------------------------------------------------------------------------------------------
// Save dialog

DialogoSalvaAllarmi::DialogoSalvaAllarmi(QWidget* padre, const QString& cartella, const QString& nome)
    : DialogoModale(QStringLiteral("CMDialog1"), padre)
{
    setWindowTitle(t(74));
    campo = Crea<QLineEdit>(this, "campo");
    campo->setText(QDir(cartella).filePath(nome));
    campo->setMinimumWidth(420);
    cmbTipo = Crea<QComboBox>(this, "cmbTipo");
    // The order of the two entries is relied on: Tipo maps index 0 to text and the other to
    // database, and the type change below finds the other entry as 1 - i. The item data is the
    // extension.
    cmbTipo->addItem(QStringLiteral("Text Files (*.txt)"), QStringLiteral(".txt"));
    cmbTipo->addItem(QStringLiteral("SQLite database (*.db)"), QStringLiteral(".db"));
    CmdSfoglia = Crea<QPushButton>(this, "CmdSfoglia");
    CmdSfoglia->setText(QStringLiteral("..."));
    CmdOK = Crea<QPushButton>(this, "CmdOK");
    CmdOK->setText(t(74));
    CmdOK->setDefault(true);
    CmdAnnulla = Crea<QPushButton>(this, "CmdAnnulla");
    CmdAnnulla->setText(t(61));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(t(kTestoNomeFile), this), 0, 0);
    g->addWidget(campo, 0, 1);
    g->addWidget(CmdSfoglia, 0, 2);
    g->addWidget(new QLabel(t(kTestoTipoFile), this), 1, 0);
    g->addWidget(cmbTipo, 1, 1, 1, 2);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(CmdOK);
    b->addWidget(CmdAnnulla);
    g->addLayout(b, 2, 0, 1, 3);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(CmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmdSfoglia, &QPushButton::clicked, this, [this] {
        // Overwriting is not confirmed here because MnuSalva_Click asks about the final path,
        // which may also have been typed. Cancelling returns an empty name and leaves the field
        // unchanged.
        const QString scelto = QFileDialog::getSaveFileName(this, windowTitle(), campo->text(), cmbTipo->currentText(),
                                                            nullptr, QFileDialog::DontConfirmOverwrite);
        if (!scelto.isEmpty()) campo->setText(Con_Estensione(scelto, cmbTipo->currentData().toString()));
    });
    // The proposed name follows the type picked; a name the operator gave another extension keeps it.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Switching to database with "Storico.txt" in the field: the other extension is ".txt",
        // its four characters are cut and ".db" is added, giving "Storico.db". "Storico.csv" does
        // not match and stays.
        const QString altra = cmbTipo->itemData(1 - i).toString();
        const QString testo = campo->text().trimmed();
        if (testo.endsWith(altra, Qt::CaseInsensitive))
            campo->setText(testo.chopped(altra.size()) + cmbTipo->itemData(i).toString());
    });
    // Has to come after the type list is filled, as the extension is taken from its current entry.
    campo->setText(Con_Estensione(campo->text(), cmbTipo->currentData().toString()));
}

QString DialogoSalvaAllarmi::Percorso() const
{
    const QString testo = campo->text().trimmed();
    // An empty name stays empty instead of becoming a bare extension, so that MnuSalva_Click can
    // recognise it and stop.
    return testo.isEmpty() ? testo : Con_Estensione(testo, cmbTipo->currentData().toString());
}
int DialogoSalvaAllarmi::Tipo() const { return cmbTipo->currentIndex() == 0 ? 1 : 2; }
