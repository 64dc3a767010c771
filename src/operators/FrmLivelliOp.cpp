#include "operators/FrmLivelliOp.h"

#include "common/Dizionario.h"
#include "operators/Operatori.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int Testo_Livello(int livello)
{
    static constexpr std::array<int, 7> testi{423, 424, 425, 426, 427, 338, 229};
    return livello >= 0 && livello < 7 ? testi[size_t(livello)] : 0;
}

FrmLivelliOp::FrmLivelliOp() : DialogoModale("FrmLivelliOp")
{
    auto* colonna = new QVBoxLayout(this);
    FraTeleG = new QGroupBox(this);
    FraTeleG->setObjectName("FraTeleG");
    FraTeleS = new QGroupBox(this);
    FraTeleS->setObjectName("FraTeleS");
    auto* grigliaG = new QGridLayout(FraTeleG);
    auto* grigliaS = new QGridLayout(FraTeleS);
    for (int i = 0; i < 7; ++i) {
        QGroupBox* gruppo = i < 5 ? FraTeleG : FraTeleS;
        QGridLayout* griglia = i < 5 ? grigliaG : grigliaS;
        LblNum[i] = new EtichettaCliccabile(gruppo);
        LblNum[i]->setObjectName(QStringLiteral("LblNum_%1").arg(i));
        LblNum[i]->setText(QString::number(i));
        LblNum[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        LblNum[i]->setAlignment(Qt::AlignCenter);
        LblNum[i]->setMinimumWidth(24);
        LblMes[i] = new EtichettaCliccabile(gruppo);
        LblMes[i]->setObjectName(QStringLiteral("LblMes_%1").arg(i));
        LblMes[i]->setText(Leggi_Dizionario(Testo_Livello(i)));
        const int riga = i < 5 ? i : i - 5;
        griglia->addWidget(LblNum[i], riga, 0);
        griglia->addWidget(LblMes[i], riga, 1);
        for (EtichettaCliccabile* l : {LblNum[i], LblMes[i]}) {
            l->setCursor(Qt::PointingHandCursor);
            connect(l, &EtichettaCliccabile::clic, this, [this, i] { Scegli(i); });
        }
    }
    colonna->addWidget(FraTeleG);
    colonna->addWidget(FraTeleS);
    Panel3D1 = new QLabel(this);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3D1->setMinimumHeight(24);
    colonna->addWidget(Panel3D1);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName("cmdOK");
    CmdAnnulla = new QPushButton(this);
    CmdAnnulla->setObjectName("CmdAnnulla");
    CmdAnnulla->setAutoDefault(false);
    riga->addWidget(cmdOK);
    riga->addWidget(CmdAnnulla);
    colonna->addLayout(riga);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Blocca_Finestra(this);

    setWindowTitle(Leggi_Dizionario(130));
    CmdAnnulla->setText(Leggi_Dizionario(61));
    cmdOK->setText(Leggi_Dizionario(441));
    FraTeleG->setTitle(Leggi_Dizionario(148).trimmed() + " " + Leggi_Dizionario(92).trimmed());
    FraTeleS->setTitle(Leggi_Dizionario(148).trimmed() + " " + Leggi_Dizionario(338).trimmed());

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Operatori().intLivelloScelto = qint16(intLivello_);
        Operatori().strLivelloScelto = strLivello_;
        accept();
    });
    connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });
}

void FrmLivelliOp::Scegli(int livello)
{
    if (livello < 0 || livello > 6) return;
    intLivello_ = livello;
    strLivello_ = Leggi_Dizionario(Testo_Livello(livello));
    Panel3D1->setText(QString::number(livello) + "  " + strLivello_);
}

void FrmLivelliOp::reject()
{
    Operatori().strLivelloScelto.clear();
    QDialog::reject();
}
