/*
 * Shows a modal notice about a panel message, which closes on OK or, with a beep, when its 10000
 * ms timer runs out. The text is chosen once, while the dialog is built, from the first two
 * characters of the session's message type, so that type must be set before Mostra() is called.
 */
#include "link/FrmGestMess.h"

#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "registry/Selezione.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QString FrmGestMess::Testo_Messaggio(const QByteArray& tipo, bool kest)
{
    if (tipo == "00") return Leggi_Dizionario(476);
    if (tipo == "10") return kest ? Leggi_Dizionario(477) : Leggi_Dizionario(387).toUpper();
    if (tipo == "20") return Leggi_Dizionario(478);
    if (tipo == "30") return Leggi_Dizionario(479);
    if (tipo == "40") return Leggi_Dizionario(655);
    // An unknown type gives an empty label; the dialog still opens.
    return {};
}

FrmGestMess::FrmGestMess() : DialogoModale(QStringLiteral("FrmGestMess"))
{
    setWindowTitle(Leggi_Dizionario(208));
    const auto& s = Sessione();
    // The connected family decides; the current selection counts only while the session names no
    // family.
    const bool kest = s.strFamigliaConn == QLatin1String("Kest") ||
                      (s.strFamigliaConn.isEmpty() && Selezione().intFamiglia == famKest);
    LblMessaggio = new QLabel(Testo_Messaggio(s.vntTipoMessaggio.left(2), kest), this);
    LblMessaggio->setObjectName(QStringLiteral("LblMessaggio"));
    LblMessaggio->setAlignment(Qt::AlignCenter);
    CmdOK = new QPushButton(Leggi_Dizionario(441), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    TmrChiudi = new QTimer(this);
    TmrChiudi->setSingleShot(true);
    connect(TmrChiudi, &QTimer::timeout, this, [this] {
        Suona_Beep(0);
        accept();
    });
    platform::clock::start(*TmrChiudi, 10000);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(LblMessaggio);
    colonna->addWidget(CmdOK, 0, Qt::AlignHCenter);
}

// Must stay equal to the object name the constructor gives the button.
QString FrmGestMess::Pulsante_Rifiuto() const { return QStringLiteral("CmdOK"); }

void FrmGestMess::Mostra()
{
    FrmGestMess finestra;
    finestra.Esegui();
}
