#include "registry/FrmCallbackTipoB.h"

#include "codecs/comm/CodecComm.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "shell/Descrittore.h"
#include "shell/Navigazione.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmCallbackTipoB::FrmCallbackTipoB(QWidget* scheda, const ImpiantoScelto& impianto)
    : QDialog(scheda), scheda_(scheda), impianto_(impianto), famiglia_(impianto.intFamiglia)
{
    setObjectName(QStringLiteral("FrmCallbackTipoB"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Leggi_Dizionario(938));
    txtCallback = new QLineEdit(this);
    txtCallback->setObjectName(QStringLiteral("txtCallback"));
    txtCallback->setMaxLength(Descrittore_Famiglia(famiglia_).registro.lunghezzaCallback);
    txtCallback->clear();
    txtCallback->installEventFilter(this);
    Label14 = new QLabel(Leggi_Dizionario(939), this);
    Label14->setObjectName(QStringLiteral("Label14"));
    cmdCallback = new QPushButton(Leggi_Dizionario(435), this);
    cmdCallback->setObjectName(QStringLiteral("cmdCallback"));
    cmdEsciCallback = new QPushButton(Leggi_Dizionario(442), this);
    cmdEsciCallback->setObjectName(QStringLiteral("cmdEsciCallback"));
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName(QStringLiteral("PMessaggi"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label14);
    v->addWidget(txtCallback);
    auto* h = new QHBoxLayout;
    h->addWidget(cmdCallback);
    h->addWidget(cmdEsciCallback);
    v->addLayout(h);
    v->addWidget(PMessaggi);
    move(3000 / 15, 2750 / 15);  // twips to pixels at 96 dpi
    connect(cmdCallback, &QPushButton::clicked, this, &FrmCallbackTipoB::cmdCallback_Click);
    connect(cmdEsciCallback, &QPushButton::clicked, this, &FrmCallbackTipoB::cmdEsciCallback_Click);
}

QChar FrmCallbackTipoB::Filtra_Tasto(QChar c, int famiglia)
{
    if (c == QChar(8)) return c;
    if (Descrittore_Famiglia(famiglia).registro.callbackSoloCifre) return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(',') ? c : QChar(0);
    const QChar su = c.unicode() >= 'a' && c.unicode() <= 'c' ? c.toUpper() : c;
    if ((su.isDigit() && su.unicode() < 128) || QStringLiteral("ABC*#").contains(su)) return su;
    return QChar(0);
}

bool FrmCallbackTipoB::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtCallback && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isPrint()) {
            const QChar c = Filtra_Tasto(t.at(0), famiglia_);
            if (!c.isNull() && c != t.at(0)) txtCallback->insert(QString(c));
            return c.isNull() || c != t.at(0);
        }
    }
    return QDialog::eventFilter(o, e);
}

void FrmCallbackTipoB::Chiudi()
{
    if (scheda_) scheda_->setEnabled(true);
    close();
}

void FrmCallbackTipoB::cmdCallback_Click()
{
    if (txtCallback->text().isEmpty()) {
        Suona_Beep(0);
        Scrivi_Messaggio(Leggi_Dizionario(23).trimmed());
        txtCallback->setFocus();
        return;
    }
    StatoComm().strNumCallback = txtCallback->text();
    Chiudi();
    if (const auto& scarica = Descrittore_Famiglia(famiglia_).registro.callback.scarica) scarica(impianto_, true);
}

void FrmCallbackTipoB::cmdEsciCallback_Click()
{
    Chiudi();
    if (const auto& fine = Descrittore_Famiglia(famiglia_).registro.callback.fine) fine();
}
