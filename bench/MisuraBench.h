#pragma once
// What the window benchmarks share: the median of five runs against a goal, the first screen painted, and
// Ctrl+End sent to a list as the keyboard sends it, with what it reached, and the scrollbar to the middle,
// with what it showed there.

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

    static double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

    void riporta(const char* cosa, const std::function<double()>& misura)
    {
        std::vector<double> t;
        for (int i = 0; i < giri; ++i) t.push_back(misura());
        std::sort(t.begin(), t.end());
        const double m = t[t.size() / 2];
        const bool ok = m <= obiettivoMs;
        tutto_ok = tutto_ok && ok;
        std::printf("%s: %-44s %8.1f ms (goal %.0f ms, ratio %.2f) %s\n", nome, cosa, m, obiettivoMs, m / obiettivoMs,
                    ok ? "pass" : "FAIL");
        std::fflush(stdout);
    }
};

// The rows on screen painted: every visible cell asks the model for its text.
inline void Schermata_Bench(QAbstractItemView* lista)
{
    QApplication::processEvents();
    (void)lista->viewport()->grab();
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

// After Ctrl+End: the row reached, its first two cells and whether it is the list's last row, printed.
inline void Fine_Raggiunta(const char* nome, QAbstractItemView* lista)
{
    const QModelIndex i = lista->currentIndex();
    const qint64 riga = RigaLista_Bench(lista, i.row()), righe = RigheLista_Bench(lista);
    std::printf("%s: Ctrl+End reached row %lld of %lld (%s), showing %s %s\n", nome, riga + 1, righe,
                riga == righe - 1 ? "the last" : "NOT the last",
                qPrintable(lista->model()->index(i.row(), 0).data().toString()),
                qPrintable(lista->model()->index(i.row(), 1).data().toString()));
    std::fflush(stdout);
}

// The scrollbar dragged to the middle of the list: the rows there read alone, far from both ends.
inline void Meta_Bench(QAbstractItemView* lista)
{
    QScrollBar* barra = Barra_Bench(lista);
    barra->setValue(barra->maximum() / 2);
}

// After the scrollbar went to the middle: the first row on screen, of how many, and its first two cells
// (empty cells: the screen showed no rows).
inline void Meta_Raggiunta(const char* nome, QAbstractItemView* lista)
{
    const int r = lista->indexAt(QPoint(1, 1)).row();
    const QString data = lista->model()->index(r, 0).data().toString();
    std::printf("%s: the middle of the scrollbar showed row %lld of %lld%s %s %s\n", nome, RigaLista_Bench(lista, r) + 1,
                RigheLista_Bench(lista),
                data.isEmpty() ? ", EMPTY:" : ",", qPrintable(data), qPrintable(lista->model()->index(r, 1).data().toString()));
    std::fflush(stdout);
}
