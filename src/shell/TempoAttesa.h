#pragma once
// While one lives, every wait of the transfer engine (and of a call's dial-up) shows in a status panel, after
// the text the wait wrote there, the seconds it still may last; a call's waits also say that Escape ends them.

#include "link/Trasferimento.h"

#include <QPointer>
#include <QString>

class QLabel;

class MostraTempoAttesa {
public:
    // `pannello`: the status panel to write (nullptr: the one of the window on screen at each step).
    explicit MostraTempoAttesa(bool esc = false, QLabel* pannello = nullptr);
    ~MostraTempoAttesa();
    MostraTempoAttesa(const MostraTempoAttesa&) = delete;
    MostraTempoAttesa& operator=(const MostraTempoAttesa&) = delete;

private:
    void mostra(int resto);
    QLabel* pannello() const;

    bool esc_;
    bool proprio_;
    QPointer<QLabel> pannello_;
    QPointer<QLabel> scritto_;  // the panel the tail was put on
    QString coda_;              // what was put after the wait's own text
    OsservaAttesa osserva_;
};

// The text of the seconds a wait still may last ("Time left: 12 s"), with Escape's when `esc`.
QString Testo_TempoAttesa(int resto, bool esc);
