#pragma once
// What the window benchmarks share: the median of five runs against a goal with the checks of the work they
// timed, the first screen painted, and Ctrl+End sent to a list as the keyboard sends it, with what it
// reached, and the scrollbar to the middle, with what it showed there.

#include "VerificaBench.h"
#include "shell/ElencoPagine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

struct MisuraBench {
    const char* nome;              // printed before every line
    double obiettivoMs = 200.0;
    int giri = 5;
    bool tutto_ok = true;
    VerificaBench verifica{nome};  // the checks of the work timed

    static double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

    // A check of the work the figure being measured times: one that fails fails the figure and the run.
    bool fatto(bool ok, const QString& cosa) { return verifica(ok, cosa); }

    // The median of `giri` runs of `misura` (each returns its own ms) against the goal (`obiettivo`, else the
    // benchmark's); "FAIL" when it is over it or a check of its runs failed.
    void riporta(const char* cosa, const std::function<double()>& misura, double obiettivo = 0)
    {
        if (obiettivo <= 0) obiettivo = obiettivoMs;
        const int mancatiPrima = verifica.mancati;
        std::vector<double> t;
        for (int i = 0; i < giri; ++i) t.push_back(misura());
        std::sort(t.begin(), t.end());
        const double m = t[t.size() / 2];
        const bool svolto = verifica.mancati == mancatiPrima;
        const bool ok = m <= obiettivo && svolto;
        tutto_ok = tutto_ok && ok;
        std::printf("%s: %-44s %8.1f ms (goal %.0f ms, ratio %.2f) %s\n", nome, cosa, m, obiettivo, m / obiettivo,
                    ok ? "pass" : svolto ? "FAIL" : "FAIL (the work was not done)");
        std::fflush(stdout);
    }
    bool ok() const { return tutto_ok && verifica.ok(); }
};

// The rows on screen painted: every visible cell asks the model for its text.
inline void Schermata_Bench(QAbstractItemView* lista)
{
    QApplication::processEvents();
    (void)lista->viewport()->grab();
}

// The milliseconds from `t`'s start to the end of the list's first paint after it: the screen the user first
// sees, without what the list goes on with from the event loop behind it. -1 when no paint came within
// ten seconds.
inline double PrimaSchermata_Bench(QAbstractItemView* lista, const QElapsedTimer& t)
{
    struct Pittura : QObject {
        const QElapsedTimer* t = nullptr;
        double fine = -1;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::Paint || fine >= 0) return false;
            // The paint itself runs here, so that its end is timed.
            o->removeEventFilter(this);
            QCoreApplication::sendEvent(o, e);
            fine = MisuraBench::ms(*t);
            return true;
        }
    } pittura;
    pittura.t = &t;
    lista->viewport()->installEventFilter(&pittura);
    QElapsedTimer limite;
    limite.start();
    while (pittura.fine < 0 && limite.elapsed() < 10000) QApplication::processEvents();
    lista->viewport()->removeEventFilter(&pittura);
    return pittura.fine;
}

// The list on screen shows rows of its own (not the one empty row of a list without any): its first cell
// holds a text.
inline bool Righe_Mostrate(QAbstractItemView* lista)
{
    const QModelIndex i = lista->indexAt(QPoint(1, 1));
    return i.isValid() && !lista->model()->index(i.row(), 0).data().toString().isEmpty();
}

// The scrollbar the user drags: the whole list's, where the view shows a window of a longer list.
inline QScrollBar* Barra_Bench(QAbstractItemView* lista)
{
    auto* vista = dynamic_cast<VistaDueCapi*>(lista);
    return vista && vista->Barra_Lista()->isVisible() ? vista->Barra_Lista() : lista->verticalScrollBar();
}

// A view row's place in the whole list, and the whole list's length.
inline qint64 RigaLista_Bench(QAbstractItemView* lista, int riga)
{
    const auto* m = dynamic_cast<const ModelloDueCapi*>(lista->model());
    return m && m->In_Finestra() ? m->Base() + riga : riga;
}
inline qint64 RigheLista_Bench(QAbstractItemView* lista)
{
    const auto* m = dynamic_cast<const ModelloDueCapi*>(lista->model());
    return m && m->In_Finestra() ? m->Righe_Lista() : lista->model()->rowCount();
}

inline void FineLista_Bench(QAbstractItemView* lista)
{
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(lista, &premuto);
}

// After Ctrl+End: the row reached, its first two cells and whether it is the list's last row, printed; a
// row that is not the last, or shows nothing, fails.
inline void Fine_Raggiunta(MisuraBench& misure, QAbstractItemView* lista)
{
    const QModelIndex i = lista->currentIndex();
    const qint64 riga = RigaLista_Bench(lista, i.row()), righe = RigheLista_Bench(lista);
    const QString prima = lista->model()->index(i.row(), 0).data().toString();
    std::printf("%s: Ctrl+End reached row %lld of %lld (%s), showing %s %s\n", misure.nome, riga + 1, righe,
                riga == righe - 1 ? "the last" : "NOT the last", qPrintable(prima),
                qPrintable(lista->model()->index(i.row(), 1).data().toString()));
    std::fflush(stdout);
    misure.fatto(i.isValid() && riga == righe - 1 && !prima.isEmpty(), QStringLiteral("Ctrl+End did not reach a last row that shows its entry"));
}

// The scrollbar dragged to the middle of the list: the rows there read alone, far from both ends.
inline void Meta_Bench(QAbstractItemView* lista)
{
    QScrollBar* barra = Barra_Bench(lista);
    barra->setValue(barra->maximum() / 2);
}

// After the scrollbar went to the middle: the first row on screen, of how many, and its first two cells
// (empty cells: the screen showed no rows, which fails, as a row far from the middle does).
inline void Meta_Raggiunta(MisuraBench& misure, QAbstractItemView* lista)
{
    const int r = lista->indexAt(QPoint(1, 1)).row();
    const QString data = lista->model()->index(r, 0).data().toString();
    const qint64 riga = RigaLista_Bench(lista, r), righe = RigheLista_Bench(lista);
    std::printf("%s: the middle of the scrollbar showed row %lld of %lld%s %s %s\n", misure.nome, riga + 1, righe,
                data.isEmpty() ? ", EMPTY:" : ",", qPrintable(data), qPrintable(lista->model()->index(r, 1).data().toString()));
    std::fflush(stdout);
    // A row of the list's middle half, never one of its ends.
    misure.fatto(r >= 0 && !data.isEmpty() && riga > righe / 4 && riga < righe - righe / 4,
                 QStringLiteral("the middle of the scrollbar showed no row of the middle of the list"));
}
