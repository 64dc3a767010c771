/*
 * Lists the bus nodes of the selected installation with a mark for each fitted one, and lets the
 * operator toggle, save and print them. One position ties the parts together: the place in the
 * Sql_Nodi order is also the grid row and the index in the shared `aNodiPresenti`. DipVarLirnu
 * fills grid and flags and keeps a snapshot in `caricati_`, clicks change grid and flags, and
 * Modificato compares flags and snapshot. Salva runs the same query again to pair the flags with
 * their keys, while printing reads the database.
 */
#include "families/lirnu/FrmConfLirnu.h"

#include "link/StatoLinea.h"
#include "operators/Operazioni.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/FrmMsgBox.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/PresenzaLirnu.h"
#include "storage/StatoArchivi.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TRAVINEL_REGISTRA_FINESTRA(FrmConfLirnu);

using platform::db::Database;
using platform::db::OpenMode;

namespace {

QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

// The node rows in address order: inserters "00".."03", keypads "10".."13", remote units "20".."23".
const char* const kNodi = "SELECT %1 AS Chiave, Presenza FROM Nodo_IO WHERE Indirizzo <> '-1' AND Indirizzo <> 'V' "
                          "ORDER BY Indirizzo, %1";

// The key column goes in twice, as `Chiave` and as the second sort field. Rows with the same
// address thus keep a fixed order, which Salva needs because it matches keys to flags by position.
QString Sql_Nodi(Database& db) { return QString::fromLatin1(kNodi).arg(db.keyColumn(QStringLiteral("Nodo_IO"))); }

// The one presence rule: only a stored true value is fitted.
bool Presente(const platform::db::Recordset& rs)
{
    // A null reads as not fitted, like a stored 0; a nonzero number such as 1 or -1 reads as
    // fitted.
    const QVariant v = rs.field(QStringLiteral("Presenza"));
    return !v.isNull() && v.toLongLong() != 0;
}

// Positions count from 1 in groups of four: position 6 gives text 554 with number 2, position 9
// gives text 735 with number 1.
QString Gruppo(int n) { return T(n <= 4 ? 190 : n <= 8 ? 554 : 735); }
int Numero(int n) { return n <= 4 ? n : n <= 8 ? n - 4 : n - 8; }

}  // namespace

QString Etichetta_NodoLirnu(int n) { return Gruppo(n) + QLatin1Char(' ') + QString::number(Numero(n)); }

FrmConfLirnu::FrmConfLirnu()
    : FinestraLirnu(QStringLiteral("FrmConfLirnu"), Leggi_Dizionario(565).toUpper())
{
    const auto& sel = Selezione();
    Crea_Testata("Label19", "Label21", nullptr, nullptr);
    Nascondi_Trasferimento(true);
    MnuStampaPG->setVisible(false);
    // Upper limit of the rows read and printed. With 9, the last row is the first of the third
    // group.
    nodi_ = sel.strTipoCentrale == QLatin1String("Tuvio") || sel.strTipoCentrale == QLatin1String("Lirni") ? 12 : 9;

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* pagina = new QWidget(SSTab1);
    auto* l = new QVBoxLayout(pagina);
    Grid1 = new QTableWidget(0, 2, pagina);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->setHorizontalHeaderLabels({T(682), T(736)});
    Grid1->setColumnWidth(0, 2500 / 15);
    Grid1->setColumnWidth(1, 1000 / 15);
    l->addWidget(Grid1, 1, Qt::AlignLeft);
    Grid1->setMinimumWidth(3500 / 15 + 2 * Grid1->frameWidth() + 20);
    SSTab1->addTab(pagina, T(565));
    Contenuto()->addWidget(SSTab1, 1);
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int r, int c) { grid1_Click(r, c); });

    Imposta_Menu();
    if (QAction* v = Voce(this, QStringLiteral("MnuProg_6"))) {
        v->setCheckable(true);
        v->setChecked(true);
    }
    // A failure here is logged and the window still opens; DipVarLirnu then sets the flags of the
    // rows it reads itself.
    QString errore;
    if (!Leggi_ConfigLirnu(sel.strCodiceImp, sel.strTipoCentrale, &errore))
        Scrivi_LogErrore(QStringLiteral("FrmConfLirnu.Form_Load"), 0, errore);
    DipVarLirnu();
}

void FrmConfLirnu::DipVarLirnu()
{
    auto& presenti = StatoArchivi().aNodiPresenti;
    Grid1->setRowCount(0);
    // Stays false until the loop has ended, so a read that fails halfway leaves Save disabled
    // although some rows are already in the grid.
    caricato_ = false;
    try {
        Database db(Percorso_Impianto(Selezione().strCodiceImp), OpenMode::ReadOnly);
        int n = 0;
        for (auto rs = db.openRecordset(Sql_Nodi(db)); !rs.eof() && n < nodi_; rs.moveNext()) {
            const bool p = Presente(rs);
            if (size_t(n) < presenti.size()) presenti[size_t(n)] = p;
            Grid1->insertRow(n);
            Grid1->setItem(n, 0, new QTableWidgetItem(Etichetta_NodoLirnu(n + 1)));
            auto* marca = new QTableWidgetItem(p ? QStringLiteral("X") : QString());
            marca->setTextAlignment(Qt::AlignCenter);
            Grid1->setItem(n, 1, marca);
            ++n;
        }
        caricato_ = true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmConfLirnu.DipVarLirnu"), e);
    }
    Esito_Caricamento(caricato_);
    // The snapshot covers just the rows on show, and the smaller count keeps the range inside the
    // array: 9 rows over 12 flags give 9 entries.
    caricati_.assign(presenti.begin(), presenti.begin() + qMin(qsizetype(Grid1->rowCount()), qsizetype(presenti.size())));
    // Every node on show without scrolling.
    Grid1->setMinimumHeight(Grid1->horizontalHeader()->sizeHint().height() + nodi_ * Grid1->verticalHeader()->defaultSectionSize() +
                            2 * Grid1->frameWidth() + 2);
}

void FrmConfLirnu::Form_Activate()
{
    FinestraLirnu::Form_Activate();
    const auto& s = Sessione();
    Imposta_PctConn(s.booInLinea && !s.strCodiceImpConn.isEmpty(), this);
    // While a panel is in session its presence is the panel's: the list is not changed here.
    const bool libero = !(s.booInLinea && !s.strCodiceImpConn.isEmpty()) && Permesso(Diritto::Salva);
    // Disabling the grid also stops the toggling, as grid1_Click tests it. Save needs a completed
    // load as well.
    Grid1->setEnabled(libero);
    CmdSalva->setEnabled(libero && caricato_);
}

// Toggles mark and flag together, in the presence column alone. A row without an entry in the
// flags is refused, since its mark could not be saved.
void FrmConfLirnu::grid1_Click(int riga, int colonna)
{
    auto& presenti = StatoArchivi().aNodiPresenti;
    QTableWidgetItem* marca = Grid1->item(riga, 1);
    if (colonna != 1 || !marca || !Grid1->isEnabled() || size_t(riga) >= presenti.size()) return;
    if (marca->text() == QLatin1String("X")) {
        marca->setText(QString());
        presenti[size_t(riga)] = false;
    } else if (marca->text().isEmpty()) {
        marca->setText(QStringLiteral("X"));
        presenti[size_t(riga)] = true;
    }
}

// Compares the states, not the clicks, so a node toggled twice counts as unchanged.
bool FrmConfLirnu::Modificato() const
{
    const auto& presenti = StatoArchivi().aNodiPresenti;
    for (size_t k = 0; k < caricati_.size() && k < presenti.size(); ++k)
        if (presenti[k] != caricati_[k]) return true;
    return false;
}

// Writes the flags of the rows on show in one transaction. It does nothing without a completed
// load, during another operation or with a panel in session.
void FrmConfLirnu::Salva()
{
    const auto& s = Sessione();
    if (!caricato_ || s.booOccupato || (s.booInLinea && !s.strCodiceImpConn.isEmpty())) return;
    Imposta_Occupato(true);
    setEnabled(false);
    const auto& presenti = StatoArchivi().aNodiPresenti;
    QString errore;
    try {
        Database db(Percorso_Impianto(Selezione().strCodiceImp));
        platform::db::Transaction tr(db);
        // The rows shown; rows past them (a table longer than the model's nodes) are left as they are.
        std::vector<QVariant> chiavi;
        for (auto rs = db.openRecordset(Sql_Nodi(db)); !rs.eof() && int(chiavi.size()) < Grid1->rowCount(); rs.moveNext())
            chiavi.push_back(rs.field(QStringLiteral("Chiave")));
        // Fewer keys than grid rows, say 8 for 9, means that keys and flags no longer line up. The
        // throw comes before the first update.
        if (int(chiavi.size()) != Grid1->rowCount())
            throw std::runtime_error("The node rows changed since the list was read");
        for (size_t k = 0; k < chiavi.size(); ++k)
            db.execute(QStringLiteral("UPDATE Nodo_IO SET Presenza = ? WHERE %1 = ?").arg(db.keyColumn(QStringLiteral("Nodo_IO"))),
                       {k < presenti.size() && presenti[k] ? 1 : 0, chiavi[k]});
        // Runs after the updates and before the commit, so it belongs to the same transaction as
        // the new flags.
        Memo_PresenzaZone(db);
        tr.commit();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmConfLirnu.CmdSalva_Click"), e);
        errore = QString::fromUtf8(e.what());
    }
    // Reached after a success and after a caught failure alike; otherwise the window would stay
    // disabled and the session busy.
    setEnabled(true);
    Imposta_Occupato(false);
    if (!errore.isEmpty()) {
        // Nothing was written: the bus flags follow the database again.
        Leggi_ConfigLirnu(Selezione().strCodiceImp, Selezione().strTipoCentrale);
        Mostra_MsgBox(1, T(862), errore);
        return;
    }
    // The saved state becomes the new reference; without this Modificato would go on reporting
    // changes.
    caricati_.assign(presenti.begin(), presenti.begin() + qMin(qsizetype(caricati_.size()), qsizetype(presenti.size())));
    MemOperazione(74, 565, 1, Selezione().strIdCliente);
    Suona_Beep(0);
    PMessaggi->setText(Leggi_Dizionario(430));
}

void FrmConfLirnu::Stampa_Conf(platform::printer::PrintDocument& doc)
{
    doc.tab(3);
    doc.text(T(682));
    doc.tab(22);
    doc.text(T(736));
    doc.endLine();
    doc.endLine();
    try {
        // What is stored, not the toggles not yet saved, for the nodes the list shows.
        Database db(Percorso_Impianto(Selezione().strCodiceImp), OpenMode::ReadOnly);
        // Counts in the order of the grid, so Gruppo and Numero give the labels seen there, split
        // over two print columns.
        int n = 0;
        for (auto rs = db.openRecordset(Sql_Nodi(db)); !rs.eof() && n < nodi_; rs.moveNext()) {
            ++n;
            doc.tab(1);
            doc.text(Gruppo(n));
            doc.tab(16);
            doc.text(QStringLiteral(" %1 ").arg(Numero(n)));
            if (Presente(rs)) {
                doc.tab(26);
                doc.text(QStringLiteral("X"));
            }
            doc.endLine();
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmConfLirnu.Stampa_Conf"), e);
    }
}

void FrmConfLirnu::MnuStampaP_Click()
{
    Stampa_Report(QStringLiteral("FrmConfLirnu.MnuStampaP_Click"), SSTab1->tabText(0),
                  [&](platform::printer::PrintDocument& doc) { Stampa_Conf(doc); });
}
