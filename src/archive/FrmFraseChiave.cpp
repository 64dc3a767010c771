/*
 * Runs the passphrase dialog in one of two modes, chosen by whether the wrapped key given to the
 * constructor is empty: a new passphrase typed twice, or the opening of an existing wrapped key.
 * Callers go through Chiedi_Nuova or Apri_Chiave, which run the dialog modally and read frase_ or
 * chiave_ only after it was accepted. Conferma fills that one field just before accept(), and its
 * refusals go through Rifiuta, which leaves the dialog open.
 */
#include "archive/FrmFraseChiave.h"

#include "archive/ChiaveInsieme.h"
#include "archive/FrmSistema.h"
#include "common/Attese.h"
#include "common/Dizionario.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <openssl/crypto.h>

namespace {
QString testo_Frase(int id) { return Leggi_Dizionario(id).trimmed(); }
}  // namespace

FrmFraseChiave::FrmFraseChiave(QWidget* padre, const QByteArray& avvolta)
    : DialogoModale(QStringLiteral("FrmFraseChiave"), padre), avvolta_(avvolta)
{
    const bool nuova = avvolta_.isEmpty();
    auto* colonna = new QVBoxLayout(this);
    LblSpiega = new QLabel(this);
    LblSpiega->setObjectName("LblSpiega");
    LblSpiega->setWordWrap(true);
    colonna->addWidget(LblSpiega);
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        txtFrase[i] = new QLineEdit(this);
        txtFrase[i]->setObjectName(QStringLiteral("txtFrase_%1").arg(i));
        txtFrase[i]->setEchoMode(QLineEdit::Password);
        txtFrase[i]->setMaxLength(200);
        txtFrase[i]->setMinimumWidth(240);
        Label1[i]->setBuddy(txtFrase[i]);
        griglia->addWidget(Label1[i], i, 0);
        griglia->addWidget(txtFrase[i], i, 1);
    }
    // Made after both boxes, so that Tab goes from the first box to the second and then to OK.
    for (int i = 0; i < 2; ++i) {
        CmdOkNo[i] = new QPushButton(this);
        CmdOkNo[i]->setObjectName(QStringLiteral("CmdOkNo_%1").arg(i));
        // Without auto-default, focus on Cancel does not make it the default button; OK keeps that
        // role.
        CmdOkNo[i]->setAutoDefault(false);
        CmdOkNo[i]->setDefault(i == 0);
    }
    Label1[1]->setVisible(nuova);
    txtFrase[1]->setVisible(nuova);
    colonna->addLayout(griglia);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(CmdOkNo[0]);
    riga->addWidget(CmdOkNo[1]);
    colonna->addLayout(riga);
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName("PMessaggi");
    PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PMessaggi->setMinimumWidth(360);
    colonna->addWidget(PMessaggi);
    colonna->setSizeConstraint(QLayout::SetFixedSize);

    setWindowTitle(testo_Frase(testiArchivio::kTitoloFrase));
    LblSpiega->setText(testo_Frase(nuova ? testiArchivio::kFraseNuova : testiArchivio::kFraseApri));
    Label1[0]->setText(testo_Frase(testiArchivio::kFrase));
    Label1[1]->setText(testo_Frase(testiArchivio::kFraseConferma));
    CmdOkNo[0]->setText(testo_Frase(441));
    CmdOkNo[1]->setText(testo_Frase(442));
    connect(CmdOkNo[0], &QPushButton::clicked, this, [this] { Conferma(); });
    connect(CmdOkNo[1], &QPushButton::clicked, this, [this] { reject(); });
}

FrmFraseChiave::~FrmFraseChiave()
{
    // OPENSSL_cleanse is a wipe the compiler may not drop, as it could a memset on memory about to
    // be freed.
    if (!chiave_.isEmpty()) OPENSSL_cleanse(chiave_.data(), size_t(chiave_.size()));
}

// The second box is emptied on each refusal, so a new passphrase has to be confirmed afresh; with
// focus 0 the first box is selected whole, and typing replaces it.
void FrmFraseChiave::Rifiuta(int testo, int focus)
{
    Suona_Beep(3);
    PMessaggi->setText(testo_Frase(testo));
    txtFrase[1]->clear();
    if (focus == 0) txtFrase[0]->selectAll();
    txtFrase[focus]->setFocus();
}

void FrmFraseChiave::Conferma()
{
    const QString frase = txtFrase[0]->text();
    if (avvolta_.isEmpty()) {
        // Length comes before equality: seven characters typed the same twice are still refused as
        // too short, eight pass. Spaces count, since the text is not trimmed.
        if (frase.size() < kMinimoFrase) return Rifiuta(testiArchivio::kFraseCorta, 0);
        if (frase != txtFrase[1]->text()) return Rifiuta(testiArchivio::kFrasiDiverse, 1);
        frase_ = frase;
        accept();
        return;
    }
    // An empty passphrase is refused before the slow key derivation starts.
    if (frase.isEmpty()) return Rifiuta(testiArchivio::kFraseErrata, 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);  // the key derivation takes a moment
    std::optional<QByteArray> chiave = Svolgi_Chiave(avvolta_, frase);
    // Qt stacks override cursors, so each set needs its restore; Svolgi_Chiave never throws, so
    // this line is reached.
    QApplication::restoreOverrideCursor();
    if (!chiave) return Rifiuta(testiArchivio::kFraseErrata, 0);
    chiave_ = std::move(*chiave);
    accept();
}

std::optional<QString> FrmFraseChiave::Chiedi_Nuova(QWidget* padre)
{
    Dialogo<FrmFraseChiave> d(padre, QByteArray());
    if (d->Esegui() != QDialog::Accepted || !d) return std::nullopt;
    return d->frase_;
}

QByteArray FrmFraseChiave::Apri_Chiave(QWidget* padre, const QByteArray& avvolta)
{
    // An empty text would put the constructor in its new-passphrase mode, so it must not get that
    // far.
    if (avvolta.isEmpty()) return {};
    Dialogo<FrmFraseChiave> d(padre, avvolta);
    if (d->Esegui() != QDialog::Accepted || !d) return {};
    QByteArray chiave = d->chiave_;
    // Copies of a QByteArray share one buffer. Detaching leaves the dialog sole owner of its own,
    // so the destructor wipes that buffer and not a fresh copy made by data().
    chiave.detach();
    return chiave;
}
