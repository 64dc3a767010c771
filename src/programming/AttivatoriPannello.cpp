// The base of the keys and readers pages' panels (see AttivatoriPannello.h).

#include "programming/AttivatoriPannello.h"

#include "shell/Finestra.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

PannelloAttivatori::PannelloAttivatori(QWidget* pagina) : QWidget(pagina)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    sinistra_ = new QVBoxLayout;
    destra_ = new QVBoxLayout;
    h->addLayout(sinistra_, 3);
    h->addLayout(destra_, 2);
}

const ImpiantoScelto& PannelloAttivatori::Impianto() const
{
    static const ImpiantoScelto nessuno;
    const auto* finestra = qobject_cast<const Finestra*>(window());
    return finestra ? finestra->Impianto() : nessuno;
}

QTableWidget* PannelloAttivatori::Crea_Griglia(const char* nome, bool invio)
{
    auto* g = Crea<QTableWidget>(this, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellClicked, this, [this](int r, int) { Griglia_Click(r); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Doppio_Click(); });
    sinistra_->addWidget(g, 1);
    griglia_ = g;
    invio_ = invio;
    return g;
}

void PannelloAttivatori::Aggiungi_Editor(QWidget* w)
{
    if (auto* f = qobject_cast<QFrame*>(w); f && f->frameShape() == QFrame::NoFrame) f->setFrameShape(QFrame::StyledPanel);
    // Its room is kept while it is hidden: picking a row does not make the window grow.
    QSizePolicy regola = w->sizePolicy();
    regola.setRetainSizeWhenHidden(true);
    w->setSizePolicy(regola);
    destra_->addWidget(w);
    editori_.push_back(w);
    Dichiara_Modifica({w});
}

void PannelloAttivatori::Fine_Editori() { destra_->addStretch(1); }

void PannelloAttivatori::Chiudi()
{
    for (QWidget* w : editori_) w->setVisible(false);
    intRigaSel = -1;
}

bool PannelloAttivatori::eventFilter(QObject* o, QEvent* e)
{
    if (o == griglia_ && invio_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Griglia_Click(griglia_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void PannelloAttivatori::Griglia_Click(int riga)
{
    const auto* numero = griglia_->item(riga, 0);
    if (riga < 0 || !numero || numero->text().isEmpty()) return;
    griglia_->setCurrentCell(riga, 0);
    Apri(riga);
}

void PannelloAttivatori::Imposta_Griglia(const QStringList& titoli, const QList<int>& larghezze)
{
    griglia_->setColumnCount(int(titoli.size()));
    griglia_->setHorizontalHeaderLabels(titoli);
    int totale = 0;
    for (int c = 0; c < larghezze.size() && c < titoli.size(); ++c) {
        // As designed, or as wide as its heading where that is wider.
        const int larghezza = std::max(larghezze[c], griglia_->horizontalHeader()->sectionSizeHint(c));
        griglia_->setColumnWidth(c, larghezza);
        totale += larghezza;
    }
    // The page is as wide as its columns: the window opens showing every one whole, no wider than it needs.
    griglia_->setMinimumWidth(totale + 2 * griglia_->frameWidth() + griglia_->verticalScrollBar()->sizeHint().width());
}

void PannelloAttivatori::Riempi_Righe(int n, const std::function<QStringList(int)>& riga)
{
    QTableWidget* g = griglia_;
    g->clearContents();
    g->setRowCount(std::max(1, n));
    for (int c = 0; c < g->columnCount(); ++c) g->setItem(0, c, new QTableWidgetItem);
    for (int i = 0; i < n; ++i) {
        const QStringList celle = riga(i);
        for (int c = 0; c < g->columnCount(); ++c) {
            auto* it = new QTableWidgetItem(celle.value(c));
            if (c == 0 || (c == 3 && g->columnCount() == 4) || c == 5 || c == 8) it->setTextAlignment(Qt::AlignCenter);
            g->setItem(i, c, it);
        }
    }
    g->clearSelection();
    g->setCurrentCell(-1, -1);
}

bool PannelloAttivatori::Chiave_Valida() const
{
    const AttivatoriStato& s = Attivatori();
    return intRigaSel >= 0 && intRigaSel < s.intNumChiavi && intRigaSel < int(s.aChiavi.size());
}

void PannelloAttivatori::Scrivi_Cella(int colonna, const QString& testo)
{
    if (intRigaSel < 0 || intRigaSel >= griglia_->rowCount()) return;
    if (auto* it = griglia_->item(intRigaSel, colonna)) it->setText(testo);
    else griglia_->setItem(intRigaSel, colonna, new QTableWidgetItem(testo));
}

void PannelloAttivatori::Regola_Settori(int k, std::span<QCheckBox* const> caselle, ChiaveRec& r)
{
    FlagSettori flag = Flag_Settori(r.Settore);
    for (int i = 0; i <= k && i < int(caselle.size()); ++i) flag[size_t(i)] = caselle[size_t(i)]->isChecked() ? 1 : 0;
    r.Settore = Maschera_Settori(flag, Max_Settori());
    Scrivi_Cella(2, Settori(r.Settore));
}

FlagSettori PannelloAttivatori::Flag_Settori(qint32 maschera) const
{
    FlagSettori flag{};
    Vettore_Settori(flag, maschera, Max_Settori());
    return flag;
}
