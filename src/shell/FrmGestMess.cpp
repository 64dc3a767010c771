#include "shell/FrmGestMess.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "link/Notizie.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "shell/Finestra.h"
#include "shell/PannelloDialogo.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QString FrmGestMess::Testo_Messaggio(const QByteArray& tipo, int testo10)
{
    if (tipo == "00") return Leggi_Dizionario(476);
    if (tipo == "10") return testo10 ? Leggi_Dizionario(testo10).trimmed() : Leggi_Dizionario(387).trimmed().toUpper();
    if (tipo == "20") return Leggi_Dizionario(478);
    if (tipo == "30") return Leggi_Dizionario(479);
    if (tipo == "40") return Leggi_Dizionario(655);
    return {};
}

FrmGestMess::FrmGestMess() : DialogoModale(QStringLiteral("FrmGestMess"))
{
    Imposta_Clessidra(false);
    setWindowTitle(Leggi_Dizionario(208));
    const auto& s = Sessione();
    const int testo10 = Regole_Linea(Impianto_Sessione().intFamiglia).testoMessaggio10;  // the caller's family's
    auto* colonna = new QVBoxLayout(this);
    CmdOk = new QPushButton(Leggi_Dizionario(441), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    connect(CmdOk, &QPushButton::clicked, this, &QDialog::accept);
    colonna->addWidget(CmdOk, 0, Qt::AlignHCenter);
    const PannelloDialogo pannello = Crea_PannelloDialogo(this, colonna);
    PMessaggi = pannello.PMessaggi;
    PctConn = pannello.PctConn;
    PMessaggi->setText(Testo_Messaggio(s.vntTipoMessaggio.left(2), testo10));
    TmrMsg = new QTimer(this);
    TmrMsg->setObjectName(QStringLiteral("TmrMsg"));
    TmrMsg->setSingleShot(true);
    connect(TmrMsg, &QTimer::timeout, this, [this] {
        Suona_Beep(0);
        accept();
    });
}

void FrmGestMess::showEvent(QShowEvent* e)
{
    DialogoModale::showEvent(e);
    platform::clock::start(*TmrMsg, 10000);
}

QString FrmGestMess::Pulsante_Rifiuto() const { return QStringLiteral("CmdOk"); }

void FrmGestMess::Mostra()
{
    FrmGestMess finestra;
    finestra.Esegui();
}

// The link raises the window on a panel message of a session.
namespace {
const bool gAgganciGestMess = [] {
    QObject::connect(&Notizie_Linea(), &NotizieLinea::messaggioPannello, [](const QByteArray&) { FrmGestMess::Mostra(); });
    return true;
}();
}  // namespace
