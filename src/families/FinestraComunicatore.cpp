/*
 * Does the widget work of the communicator windows that does not depend on the type of their
 * frame, as free functions that the FinestraComunicatore template and its pages call. Pages are
 * built with the makers; a click on an event class then fills a list, and the pick goes through
 * Scegli_Voce to the grid cell and to the caller's callback, which keeps the value. Page limits
 * follow the operator's rights and the shared page number intPagina(), which counts from 1 while
 * tabs count from 0. Sola_Lettura comes after the page display, and its event filter keeps holding
 * the controls from then on.
 */
#include "families/FinestraComunicatore.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "families/RecordComunicatore.h"
#include "registry/MenuImpianto.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "shell/Livelli.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>

namespace {

constexpr int kTestoSolaLettura = 795;  // "Read only: level %1 cannot save here"

// Puts a held control back to disabled whenever the page display enables it again.
class TieniSpenti : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt sends EnabledChange after the state has changed, so isEnabled() is already the new
        // value. Disabling here sends a second event, which finds the control disabled and ends
        // the chain.
        if (e->type() == QEvent::EnabledChange)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isEnabled()) w->setEnabled(false);
        return false;
    }
};

}  // namespace

void comunicatore::Mostra_TimbriPagina(const QWidget* finestra, const QString& codice, int scheda, QLabel* su, QLabel* giu)
{
    // Here scheda counts from 0: 1 takes the numbers' column, 4 the codes' column, and the other
    // pages share UpModem.
    const QString colonnaSu = scheda == 1 ? QStringLiteral("UpNumTel") : scheda == 4 ? QStringLiteral("UpCodici200B") : QStringLiteral("UpModem");
    const QString colonnaGiu = Colonna_DataDown(finestra->objectName(), scheda);
    try {
        const auto timbri = Timbri_Comunicatore(codice, colonnaSu, colonnaGiu);
        // An invalid date blanks its own label only; no stamps at all blank both.
        const auto testo = [](const QDateTime& quando) { return quando.isValid() ? Testo_Etichetta_Data(quando) : QString(); };
        su->setText(timbri ? testo(timbri->first) : QString());
        giu->setText(timbri ? testo(timbri->second) : QString());
    } catch (const std::exception& e) {
        Scrivi_LogErrore(finestra->objectName() + QStringLiteral(".Display_Menu"), e);
    }
}

bool comunicatore::Esito_Salvataggio(QLabel* messaggi, const ImpiantoScelto& impianto, bool salvato, const QString& procedura, const QString& errore)
{
    if (!salvato) {
        // Nothing is stored: the window keeps the operator's edits.
        if (!procedura.isEmpty()) Scrivi_LogErrore(procedura, 0, errore);
        Suona_Beep(2);
        messaggi->setText(Leggi_Dizionario(862));
        return false;
    }
    // Reached only once the save is known to have succeeded, so a refused one leaves no entry in
    // the operations log.
    MemOperazione_Impianto(74, 350, impianto.strIdCliente, impianto.strCodiceImpLog);
    Suona_Beep(0);
    return true;
}

QString comunicatore::T(int id) { return Leggi_Dizionario(id).trimmed(); }

EtichettaCliccabile* comunicatore::Valore(QWidget* padre, const QString& n, int larghezza, bool pieno)
{
    auto* l = nome(new EtichettaCliccabile(padre), n);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(larghezza);
    if (pieno) l->setAutoFillBackground(true);
    return l;
}

QListWidget* comunicatore::Lista(QWidget* padre, const QString& n, int altezza, int larghezza)
{
    auto* l = nome(new QListWidget(padre), n);
    l->setVisible(false);
    l->setMaximumHeight(altezza);
    if (larghezza > 0) l->setMaximumWidth(larghezza);
    return l;
}

QTableWidget* comunicatore::Griglia(QWidget* padre, const QString& n, bool righe)
{
    auto* g = nome(new QTableWidget(padre), n);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (righe) g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    return g;
}

void comunicatore::Cella(QTableWidget* g, int r, int c, const QString& t)
{
    auto* item = g->item(r, c);
    // A cell never filled has no item. The grid takes ownership of the new one, and later calls
    // reuse it, keeping its alignment.
    if (!item) g->setItem(r, c, item = new QTableWidgetItem);
    item->setText(t);
}

void comunicatore::Righe_Numeri(QObject* contesto, std::span<EtichettaCliccabile*> numeri, QGroupBox* primi, int quanti,
                                QGroupBox* altri, int larghezza, bool pieno,
                                const std::function<QWidget*(QGroupBox* box, int i)>& titolo,
                                const std::function<void(int i)>& scelta)
{
    for (int i = 0; i < int(numeri.size()); ++i) {
        QGroupBox* box = i < quanti ? primi : altri;
        auto* griglia = qobject_cast<QGridLayout*>(box->layout());
        // The first number placed in a box makes its layout; the following ones find it there.
        if (!griglia) griglia = new QGridLayout(box);
        // Rows restart in the second box: with quanti 2, number 3 lands in row 1 of altri.
        const int riga = i < quanti ? i : i - quanti;
        griglia->addWidget(titolo(box, i), riga, 0);
        numeri[std::size_t(i)] = Valore(box, QStringLiteral("LblTelSG_%1").arg(i), larghezza, pieno);
        griglia->addWidget(numeri[std::size_t(i)], riga, 1);
        // The callback is captured by copy because the parameter is gone by the time of a click;
        // the connection ends when contesto is destroyed.
        QObject::connect(numeri[std::size_t(i)], &EtichettaCliccabile::clic, contesto, [scelta, i] { scelta(i); });
    }
}

QTableWidget* comunicatore::GrigliaClassi(QWidget* padre, int numero, int classe)
{
    auto* g = Griglia(padre, QStringLiteral("Grid1"), false);
    g->setRowCount(8);
    g->setColumnCount(2);
    g->setColumnWidth(0, numero);
    g->setColumnWidth(1, classe);
    for (int r = 0; r < 8; ++r) {
        // Writing an empty text still creates the item, which the alignment call below needs.
        Cella(g, r, 0, QString());
        g->item(r, 0)->setTextAlignment(Qt::AlignCenter);
        Cella(g, r, 1, QString());
    }
    return g;
}

void comunicatore::Riempi_Classi(QTableWidget* g, int righe, const std::function<std::optional<QString>(int riga)>& classe)
{
    for (int r = 0; r < righe; ++r) {
        Cella(g, r, 0, QString::number(r + 1));
        if (const std::optional<QString> t = classe(r)) Cella(g, r, 1, *t);
    }
}

bool comunicatore::Scegli_Voce(QTableWidget* g, QListWidget* lista, int voce, const std::function<void(int riga, int voce)>& scelta)
{
    const int riga = g->currentRow();
    // The grid's current row is -1 when no cell is current.
    if (riga < 0 || riga >= g->rowCount() || voce < 0) return false;
    Cella(g, riga, 1, lista->item(voce)->text());
    // Called after the cell is written, so a callback that reads the grid finds the new text.
    scelta(riga, voce);
    return true;
}

void comunicatore::Marca(QWidget* w, bool si, QPalette::ColorRole spento)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    // The unmarked colour is read from the parent at each call, so the widget must have one.
    p.setColor(QPalette::Window, si ? QColor(255, 255, 0) : w->parentWidget()->palette().color(spento));
    w->setPalette(p);
}

void comunicatore::Azzera_Scelte(const std::array<QRadioButton*, 2>& opzioni)
{
    for (QRadioButton* o : opzioni) {
        // An auto-exclusive group refuses to untick its checked button, so exclusivity is lifted
        // for the change and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void comunicatore::Apri_Lista(QListWidget* lista, const QStringList& voci)
{
    lista->clear();
    lista->addItems(voci);
    lista->setVisible(true);
}

void comunicatore::Apri_ClassiEvento(QTableWidget* griglia, QListWidget* lista, int riga, int colonna)
{
    if (colonna != 1) {
        griglia->setCurrentCell(riga, 1);
        return;
    }
    QStringList classi;
    // List order follows the text ids, so entry 3 is text 355; that index is what the pick hands
    // to scelta.
    for (int id = 352; id <= 359; ++id) classi << Leggi_Dizionario(id);
    Apri_Lista(lista, classi);
}

void comunicatore::Scegli_ClasseEvento(QTableWidget* griglia, QListWidget* lista, int voce,
                                       const std::function<void(int riga, int voce)>& scelta)
{
    // A pick that is refused leaves the list open.
    if (!Scegli_Voce(griglia, lista, voce, scelta)) return;
    griglia->setCurrentCell(griglia->currentRow(), 1);
    lista->setVisible(false);
}

void comunicatore::Spunta_Pagine(QWidget* finestra, int pagine, int pagina)
{
    for (int i = 1; i <= pagine; ++i)
        if (QAction* v = Voce(finestra, QStringLiteral("MnuProgModem_%1").arg(i))) {
            // Made checkable first, since a plain action shows no tick.
            v->setCheckable(true);
            v->setChecked(i == pagina);
        }
}

int comunicatore::Limita_Numeri(QWidget* installatore, std::initializer_list<QWidget*> fisse)
{
    const bool si = Operatori().booInstallatore;
    if (installatore) installatore->setVisible(si);
    // Runs for both kinds of operator, so an installer gets these controls enabled again.
    for (QWidget* w : fisse) w->setEnabled(si);
    return si ? 6 : 2;
}

void comunicatore::Chiudi_PagineInstallatore(QTabWidget* pagine)
{
    if (Operatori().booInstallatore) return;
    // Pages 1 and 3 are tabs 0 and 2. The page number moves before the tabs close, because
    // disabling the current tab makes Qt select another and emit currentChanged.
    if (intPagina() == 1 || intPagina() == 3) intPagina() = 2;
    pagine->setTabEnabled(0, false);
    pagine->setTabEnabled(2, false);
}

void comunicatore::VisteCodici::Chiudi_Viste() const
{
    // These pointers start null, so the page must have filled them before this runs.
    for (QWidget* w : std::initializer_list<QWidget*>{Grid2, FraSelCodice, FraProto, SSTab2, CmdChiudi, FraSelProto})
        w->setVisible(false);
}

void comunicatore::VisteCodici::Chiudi_Griglie() const
{
    for (QWidget* w : std::initializer_list<QWidget*>{SSTab2, Grid2, FraSelProto, CmdChiudi}) w->setVisible(false);
}

QString comunicatore::Testo_SolaLettura()
{
    return Leggi_Dizionario(kTestoSolaLettura).trimmed().arg(Leggi_OperatoreAttivo().intLivello);
}

void comunicatore::Sola_Lettura(QWidget* finestra, const QString& perche)
{
    // One guard serves all the held controls and, as a child of the window, lives as long as it
    // does. Regole_Livello calls this once per window, so guards do not pile up.
    auto* guardia = new TieniSpenti(finestra);
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!Modifica_Dichiarata(w)) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Read-only survives a later setEnabled(true), so text and spin boxes need no guard.
            e->setReadOnly(true);
            QPalette p = e->palette();  // a box that takes no typing does not look like one that does
            p.setColor(QPalette::Base, p.color(QPalette::Window));
            e->setPalette(p);
        } else if (auto* n = qobject_cast<QAbstractSpinBox*>(w)) {
            n->setReadOnly(true);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w) ||
                   qobject_cast<QListWidget*>(w) || qobject_cast<QComboBox*>(w)) {
            w->setEnabled(false);
            w->installEventFilter(guardia);
        } else {
            // A declared control of another kind is not held, so it gets no tooltip either.
            continue;
        }
        w->setToolTip(perche);
    }
}

