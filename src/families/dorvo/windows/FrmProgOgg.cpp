#include "families/dorvo/windows/FrmProgOgg.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/dorvo/stores/BusDorvo.h"
#include "families/dorvo/stores/StatoDorvo.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "programming/TestoDizionario.h"
#include "shell/Navigazione.h"
#include "storage/Operazioni.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using testo_dizionario::T;
constexpr int kTesti[] = {556, 554, 190, 555};  // the kinds, in the order of TipoOggettoBus
}  // namespace

FrmProgOgg::FrmProgOgg(bool nuovo, const ImpiantoScelto& impianto, QWidget* parent)
    : DialogoModale(QStringLiteral("FrmProgOgg"), parent), booNuovo_(nuovo), impianto_(impianto)
{
    setWindowTitle(T(656));
    const auto crea = [](auto* w, const QString& nome) {
        w->setObjectName(nome);
        return w;
    };
    FraSelOgg = crea(new QGroupBox(T(690), this), QStringLiteral("FraSelOgg"));
    auto* vs = new QVBoxLayout(FraSelOgg);
    for (int i = 0; i < 4; ++i) {
        OptOggetto[size_t(i)] = crea(new QRadioButton(T(kTesti[i])), QStringLiteral("OptOggetto_%1").arg(i));
        OptOggetto[size_t(i)]->setAutoExclusive(false);  // none is chosen when the dialog opens
        vs->addWidget(OptOggetto[size_t(i)]);
        connect(OptOggetto[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptOggetto_Click(i); });
    }
    FraProgOgg = crea(new QGroupBox(T(656), this), QStringLiteral("FraProgOgg"));
    auto* gp = new QGridLayout(FraProgOgg);
    Label1 = crea(new QLabel(T(26)), QStringLiteral("Label1"));
    TxtInd = crea(new QLineEdit, QStringLiteral("TxtInd"));
    TxtInd->setMaxLength(3);
    TxtInd->setEnabled(false);
    TxtInd->installEventFilter(this);
    FraIng = crea(new QGroupBox(T(199) + QLatin1Char(' ') + T(82)), QStringLiteral("FraIng"));
    auto* hi = new QHBoxLayout(FraIng);
    Opt4Ing = crea(new QRadioButton(QStringLiteral("4 ") + T(82)), QStringLiteral("Opt4Ing"));
    Opt8Ing = crea(new QRadioButton(QStringLiteral("8 ") + T(82)), QStringLiteral("Opt8Ing"));
    auto* ingressi = new QButtonGroup(this);
    ingressi->addButton(Opt4Ing);
    ingressi->addButton(Opt8Ing);
    hi->addWidget(Opt4Ing);
    hi->addWidget(Opt8Ing);
    FraIng->setVisible(false);
    gp->addWidget(Label1, 0, 0);
    gp->addWidget(TxtInd, 0, 1);
    gp->addWidget(FraIng, 1, 0, 1, 2);
    CmdConferma = crea(new QPushButton(T(435)), QStringLiteral("CmdConferma"));
    CmdConferma->setEnabled(false);
    CmdAnnulla = crea(new QPushButton(T(75)), QStringLiteral("CmdAnnulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdConferma);
    pulsanti->addWidget(CmdAnnulla);
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(FraSelOgg);
    riga->addWidget(FraProgOgg, 1);
    colonna->addLayout(riga);
    colonna->addLayout(pulsanti);
    connect(TxtInd, &QLineEdit::textChanged, this, [this] { TxtInd_Change(); });
    connect(CmdConferma, &QPushButton::clicked, this, &FrmProgOgg::CmdConferma_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &FrmProgOgg::reject);
}

void FrmProgOgg::OptOggetto_Click(int indice)
{
    intRigaSel = indice;
    for (int i = 0; i < 4; ++i) OptOggetto[size_t(i)]->setChecked(i == indice);
    TxtInd->setEnabled(true);
    TxtInd->clear();
    Opt4Ing->setAutoExclusive(false);
    Opt8Ing->setAutoExclusive(false);
    Opt4Ing->setChecked(false);
    Opt8Ing->setChecked(false);
    Opt4Ing->setAutoExclusive(true);
    Opt8Ing->setAutoExclusive(true);
    FraIng->setVisible(indice == busConcentratore && booNuovo_);
    TxtInd->setFocus();
}

bool FrmProgOgg::eventFilter(QObject* o, QEvent* e)
{
    if (o == TxtInd && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        const bool cifra = t.size() == 1 && t.at(0) >= '0' && t.at(0) <= '9';
        const bool passa = cifra || k->key() == Qt::Key_Backspace || t.isEmpty();  // moves and editing keys
        if (!passa) {
            Suona_Beep(0);
            return true;
        }
    }
    return DialogoModale::eventFilter(o, e);
}

void FrmProgOgg::Rifiuta(int testo, bool fuoco)
{
    Suona_Beep(3);
    Scrivi_Messaggio(Leggi_Dizionario(testo));
    if (fuoco) TxtInd->setFocus();
}

void FrmProgOgg::TxtInd_Change()
{
    CmdConferma->setEnabled(false);
    if (TxtInd->text().size() != 3 || intRigaSel < 0) {
        Scrivi_Messaggio(QString());
        return;
    }
    const auto& sel = impianto_;
    const IndirizzoBus a = Valida_IndirizzoBus(TxtInd->text(), intRigaSel, sel.strTipoCentrale,
                                               Linee_ModelloDorvo(sel.strTipoCentrale));
    if (!a.ok) {
        Rifiuta(a.testo, true);
        return;
    }
    intLinea = a.linea;
    intNodo = a.nodo;
    CmdConferma->setEnabled(true);
}

void FrmProgOgg::CmdConferma_Click()
{
    const bool nuovo = booNuovo_;
    const int livello = objParamOper().intLivello;
    // The overview's buttons follow the level and the session; so does the confirmation.
    if ((nuovo ? livello > 3 : livello > 2) || livello < 1 || (Sessione().booInLinea && !Sessione().strCodiceImpConn.isEmpty())) {
        Rifiuta(850, false);
        return;
    }
    if (!CmdConferma->isEnabled() || intRigaSel < 0) return;
    OggettoBus o{intRigaSel, intLinea, intNodo, Opt8Ing->isChecked() ? 8 : Opt4Ing->isChecked() ? 4 : 0};
    const auto& sel = impianto_;
    const QString procedura = QStringLiteral("FrmProgOgg.CmdConferma_Click");
    if (nuovo) {
        if (o.tipo == busConcentratore && o.ingressi == 0) {
            Rifiuta(23, false);
            return;
        }
        switch (Aggiungi_OggettoBus(sel.strCodiceImp, sel.strTipoCentrale, o, procedura)) {
        case EsitoBus::LineaPiena:
            Suona_Beep(3);
            Scrivi_Messaggio(T(654) + QLatin1Char(' ') + QString::number(o.linea));
            return;
        case EsitoBus::Presente: Rifiuta(691, true); return;
        case EsitoBus::Fatto: break;
        default: Rifiuta(851, false); return;
        }
        MemOperazione_Impianto(73, 575, sel.strIdCliente, sel.strCodiceImpLog);
        Scrivi_Messaggio(Leggi_Dizionario(692));
    } else {
        switch (Rimuovi_OggettoBus(sel.strCodiceImp, o, procedura)) {
        case EsitoBus::Assente:
            Scrivi_Messaggio(Leggi_Dizionario(431));
            TxtInd->setFocus();
            return;
        case EsitoBus::Fatto: break;
        default: Rifiuta(851, false); return;
        }
        MemOperazione_Impianto(72, 575, sel.strIdCliente, sel.strCodiceImpLog);
        Scrivi_Messaggio(Leggi_Dizionario(429));
    }
    Pulisci();
}

// After an object was added or removed: ready for the next, the success text left on the overview.
void FrmProgOgg::Pulisci()
{
    const QString messaggio = Leggi_Messaggio();
    TxtInd->clear();
    Scrivi_Messaggio(messaggio);
    if (intRigaSel >= 0) OptOggetto[size_t(intRigaSel)]->setChecked(false);
    intRigaSel = -1;
    FraIng->setVisible(false);
    CmdConferma->setEnabled(false);
    TxtInd->setEnabled(false);
    CmdAnnulla->setFocus();
}

void FrmProgOgg::reject()
{
    Scrivi_Messaggio(Leggi_Dizionario(455));
    DialogoModale::reject();
}
