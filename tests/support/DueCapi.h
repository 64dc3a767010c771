#pragma once
// The lists read from both ends, as their tests drive them: the bound up to which a length is counted made
// small for one test (beyond it the length is estimated), the same for the rows passed over in the index, and a list paged down from its top until the rows
// read from the top meet those read back from the end and its length is corrected.

#include "shell/ElencoPagine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace testsupport {

class TettoConteggio {
public:
    explicit TettoConteggio(qint64 tetto) : prima_(ListaDueCapi::Tetto()) { ListaDueCapi::Imposta_Tetto(tetto); }
    ~TettoConteggio() { ListaDueCapi::Imposta_Tetto(prima_); }
    TettoConteggio(const TettoConteggio&) = delete;
    TettoConteggio& operator=(const TettoConteggio&) = delete;

private:
    qint64 prima_;
};

// Rows passed over in the index made few for one test: a row farther from every row read is found by its key.
class SaltoIndice {
public:
    explicit SaltoIndice(qint64 salto) : prima_(ListaDueCapi::Salto()) { ListaDueCapi::Imposta_Salto(salto); }
    ~SaltoIndice() { ListaDueCapi::Imposta_Salto(prima_); }
    SaltoIndice(const SaltoIndice&) = delete;
    SaltoIndice& operator=(const SaltoIndice&) = delete;

private:
    qint64 prima_;
};

// The rows a view is shown made few for one test: a longer list is seen through a window that moves.
class FinestraVista {
public:
    explicit FinestraVista(int righe) : prima_(ModelloDueCapi::Finestra()) { ModelloDueCapi::Imposta_Finestra(righe); }
    ~FinestraVista() { ModelloDueCapi::Imposta_Finestra(prima_); }
    FinestraVista(const FinestraVista&) = delete;
    FinestraVista& operator=(const FinestraVista&) = delete;

private:
    int prima_;
};

// From the top, a page at a time with the keyboard, until the list's length is no longer `stimate`.
inline void Pagine_Fino_Correzione(QAbstractItemView* v, int stimate)
{
    QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier);
    for (int giri = 0; giri < 200 && v->model()->rowCount() == stimate; ++giri) {
        QTest::keyClick(v, Qt::Key_PageDown);
        QApplication::processEvents();
    }
}

}  // namespace testsupport
