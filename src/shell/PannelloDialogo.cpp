/*
 * Builds a dialog's status label with the connection picture laid out inside it; the session is
 * read once, and nothing here follows it afterwards.
 */
#include "shell/PannelloDialogo.h"

#include "link/StatoLinea.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>

PannelloDialogo Crea_PannelloDialogo(QWidget* dialogo, QBoxLayout* layout)
{
    PannelloDialogo p;
    p.PMessaggi = new QLabel(dialogo);
    p.PMessaggi->setObjectName(QStringLiteral("PMessaggi"));
    p.PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p.PMessaggi->setMinimumHeight(32);
    p.PMessaggi->setIndent(34);  // room for the connection picture inside the panel
    p.PMessaggi->setWordWrap(true);
    auto* dentro = new QHBoxLayout(p.PMessaggi);
    // The picture ends at 5 + 24 = 29 pixels, short of the text's indent of 34.
    dentro->setContentsMargins(5, 0, 0, 0);
    p.PctConn = new EtichettaCliccabile(p.PMessaggi);
    p.PctConn->setObjectName(QStringLiteral("PctConn"));
    p.PctConn->setFixedSize(24, 24);
    dentro->addWidget(p.PctConn, 0, Qt::AlignLeft | Qt::AlignVCenter);
    dentro->addStretch(1);
    layout->addWidget(p.PMessaggi);
    // Runs once the picture has its object name and parent; `dialogo` is passed because null would
    // mean the window on screen.
    Imposta_PctConn(Sessione_Attiva(), dialogo);
    return p;
}

bool Sessione_Attiva() { return Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty(); }
