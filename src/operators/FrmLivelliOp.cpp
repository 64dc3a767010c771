/*
 * Offers seven levels as radio buttons and hands the pick back through the shared state of
 * Operatori(). Each button that becomes checked runs Scegli, which keeps the number and text in
 * the dialog, shows them in Panel3D1 and enables cmdOK. The shared state takes the pick only when
 * OK is clicked; Cancel goes through reject, which empties the shared text.
 */
#include "operators/FrmLivelliOp.h"

#include "common/Dizionario.h"
#include "operators/Operatori.h"
#include "shell/Navigazione.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// A level outside 0 to 6 gives 0 instead of reading past the table; level 5 gives text 338, level
// 6 text 229.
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
    auto* grigliaG = new QVBoxLayout(FraTeleG);
    auto* grigliaS = new QVBoxLayout(FraTeleS);
    // Radio buttons exclude each other only under the same parent, so without this group one in
    // FraTeleG and one in FraTeleS could be checked together.
    livelli_ = new QButtonGroup(this);  // one pick across both groups
    for (int i = 0; i < 7; ++i) {
        QGroupBox* gruppo = i < 5 ? FraTeleG : FraTeleS;
        OptLivello[i] = new QRadioButton(gruppo);
        OptLivello[i]->setObjectName(QStringLiteral("OptLivello_%1").arg(i));
        OptLivello[i]->setText(QStringLiteral("&%1   %2").arg(i).arg(Leggi_Dizionario(Testo_Livello(i)).trimmed()));
        (i < 5 ? grigliaG : grigliaS)->addWidget(OptLivello[i]);
        livelli_->addButton(OptLivello[i], i);
        connect(OptLivello[i], &QRadioButton::toggled, this, [this, i](bool scelto) {
            // toggled also fires for the button that loses the check; only the one gaining it
            // counts.
            if (scelto) Scegli(i);
        });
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

    // The level the card shows is the one picked until another is; without one OK waits for a pick.
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    const int attuale = Operatori().intLivelloScelto;
    // setChecked fires toggled at once and so runs Scegli, which uses Panel3D1 and cmdOK. This
    // must therefore come after both exist, after the connections and after OK is disabled, or the
    // enabling would be undone.
    if (attuale >= 0 && attuale <= 6) OptLivello[size_t(attuale)]->setChecked(true);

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
    // For a call from code: checking the button runs Scegli once more through toggled, and that
    // second run finds it checked and stops here.
    if (!OptLivello[size_t(livello)]->isChecked()) OptLivello[size_t(livello)]->setChecked(true);
    cmdOK->setEnabled(true);
}

void FrmLivelliOp::reject()
{
    Operatori().strLivelloScelto.clear();
    QDialog::reject();
}
