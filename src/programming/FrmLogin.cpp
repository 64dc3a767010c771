// The code-entry dialogs (see FrmLogin.h).

#include "programming/FrmLogin.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "programming/Attivatori.h"
#include "programming/RigaImpianto.h"
#include "programming/TestoDizionario.h"
#include "shell/Descrittore.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

using testo_dizionario::T;

// The controls both dialogs share: the caption label, the entry box (digits only, at most `lunghezza`, a
// paste that is not all digits is refused whole), OK and Cancel, the status panel.
template <class D>
void Costruisci(D* d, int lunghezza)
{
    auto* v = new QVBoxLayout(d);
    d->Label1 = new QLabel(T(25) + QLatin1Char(':'), d);
    d->Label1->setObjectName(QStringLiteral("Label1"));
    d->Txtcodice = new QLineEdit(d);
    d->Txtcodice->setObjectName(QStringLiteral("Txtcodice"));
    d->Txtcodice->setMaxLength(lunghezza);
    d->Txtcodice->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(lunghezza)), d->Txtcodice));
    d->Txtcodice->installEventFilter(d);
    d->Label1->setBuddy(d->Txtcodice);
    d->cmdOK = new QPushButton(T(441), d);
    d->cmdOK->setObjectName(QStringLiteral("cmdOK"));
    d->cmdOK->setDefault(true);
    d->CmdAnnulla = new QPushButton(T(61), d);
    d->CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    d->PMessaggi = new QLabel(d);
    d->PMessaggi->setObjectName(QStringLiteral("PMessaggi"));
    d->PMessaggi->setFrameShape(QFrame::Panel);
    d->PMessaggi->setFrameShadow(QFrame::Sunken);
    v->addWidget(d->Label1);
    v->addWidget(d->Txtcodice);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(d->cmdOK);
    h->addWidget(d->CmdAnnulla);
    v->addLayout(h);
    v->addWidget(d->PMessaggi);
    d->setMinimumWidth(320);
    QObject::connect(d->cmdOK, &QPushButton::clicked, d, &D::cmdOK_Click);
    QObject::connect(d->CmdAnnulla, &QPushButton::clicked, d, &QDialog::reject);
}

// Digits and the editing keys pass; any other key that would type a character is dropped with a beep.
bool Filtra_Tasto(QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || (k->modifiers() & Qt::ControlModifier)) return false;
    if (t.size() == 1 && (t.at(0).isDigit() && t.at(0).unicode() < 128)) return false;
    if (!t.at(0).isPrint()) return false;
    QApplication::beep();
    return true;
}

bool Solo_Cifre(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

bool Codici_Uguali(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned diversi = unsigned(x.size() ^ y.size());
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char cx = i < x.size() ? static_cast<unsigned char>(x[i]) : 0;
        const unsigned char cy = i < y.size() ? static_cast<unsigned char>(y[i]) : 0;
        diversi |= unsigned(cx ^ cy);
    }
    return diversi == 0;
}

// ---- FrmLogin

FrmLogin::FrmLogin(const QString& codiceAttuale, QWidget* parent) : DialogoModale(QStringLiteral("FrmLogin"), parent), attuale_(codiceAttuale)
{
    Costruisci(this, 8);
    setWindowTitle(T(96));
    Txtcodice->setText(codiceAttuale);
    Txtcodice->selectAll();
}

bool FrmLogin::eventFilter(QObject* o, QEvent* e)
{
    if (o == Txtcodice && Filtra_Tasto(e)) return true;
    return DialogoModale::eventFilter(o, e);
}

QString FrmLogin::Codice() const { return Txtcodice->text(); }

void FrmLogin::cmdOK_Click()
{
    const QString codice = Txtcodice->text();
    if (codice.size() != 8 || !Solo_Cifre(codice)) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(390));
        Txtcodice->setFocus();
        return;
    }
    if (!Codici_Uguali(codice, attuale_)) {
        try {
            if (Codice_Registrato(codice)) {
                Suona_Beep(3);
                Scrivi_Messaggio(Leggi_Dizionario(227));
                Txtcodice->setFocus();
                return;
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmLogin.cmdOK_Click"), e);
            return;
        }
    }
    confermato_ = true;
    accept();
}

// ---- FrmCoUtenti

FrmCoUtenti::FrmCoUtenti(int famiglia, const QString& modello, bool installatore, std::optional<QString> attuale,
                         QWidget* parent)
    : DialogoModale(QStringLiteral("FrmCoUtenti"), parent), famiglia_(famiglia), modello_(modello),
      installatore_(installatore), attuale_(std::move(attuale))
{
    Costruisci(this, Attivatori_Di(famiglia, modello).casellaCodice);
    Txtcodice->setEchoMode(QLineEdit::Password);
    // The first-digit rule is told before OK refuses it: the empty box shows it, its tip keeps it.
    Txtcodice->setPlaceholderText(Regola());
    Txtcodice->setToolTip(Regola());
    setWindowTitle(T(installatore ? 385 : 384));
}

QChar FrmCoUtenti::Prima_Cifra() const
{
    const AttivatoriModello& m = Attivatori_Di(famiglia_, modello_);
    return installatore_ ? m.primaInstallatore : m.primaTelesorveglianza;
}

QString FrmCoUtenti::Regola() const
{
    const QChar c = Prima_Cifra();
    return c.isNull() ? QString() : T(testiAttivatori::kDeveIniziare) + QLatin1Char(' ') + c;
}

bool FrmCoUtenti::eventFilter(QObject* o, QEvent* e)
{
    if (o == Txtcodice && Filtra_Tasto(e)) return true;
    return DialogoModale::eventFilter(o, e);
}

void FrmCoUtenti::Rifiuta(const QString& testo, const QString& regola)
{
    Mostra_MsgBox(1, QString(), testo, regola);
    Txtcodice->setFocus();
}

void FrmCoUtenti::cmdOK_Click()
{
    const QString e = Txtcodice->text();
    const AttivatoriModello& m = Attivatori_Di(famiglia_, modello_);
    if (!Solo_Cifre(e)) return Rifiuta(Leggi_Dizionario(226));
    if (e.size() < m.minimoCodice) {
        QString t = Leggi_Dizionario(m.testoCorto);
        if (m.minimoNelTesto) {
            const qsizetype i = t.indexOf(QLatin1Char('6'));
            if (i >= 0) t.replace(i, 1, QStringLiteral(">=") + QString::number(m.minimoCodice));
        }
        return Rifiuta(t);
    }
    if (const QChar prima = Prima_Cifra(); !prima.isNull() && e.at(0) != prima)
        return Rifiuta(Leggi_Dizionario(testiAttivatori::kPrimaCifra), Regola());
    codice_ = m.prefissoCodice ? e.mid(1) : e;
    cambiato_ = !attuale_ || !Codici_Uguali(codice_, *attuale_);
    confermato_ = true;
    accept();
}
