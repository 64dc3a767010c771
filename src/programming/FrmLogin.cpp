// The installation-code entry (see FrmLogin.h).

#include "programming/FrmLogin.h"

#include "platform/db/Database.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

FrmLogin::FrmLogin(const QString& codiceAttuale, QWidget* parent) : DialogoModale(QStringLiteral("FrmLogin"), parent), attuale_(codiceAttuale)
{
    setWindowTitle(Leggi_Dizionario(389).trimmed());
    auto* v = new QVBoxLayout(this);
    auto* etichetta = new QLabel(Leggi_Dizionario(96).trimmed() + QLatin1Char(':'), this);
    TxtCodice = new QLineEdit(codiceAttuale, this);
    TxtCodice->setObjectName(QStringLiteral("TxtCodice"));
    TxtCodice->setMaxLength(8);
    TxtCodice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), TxtCodice));
    etichetta->setBuddy(TxtCodice);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    CmdAnnulla = new QPushButton(Leggi_Dizionario(579).trimmed(), this);
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    v->addWidget(etichetta);
    v->addWidget(TxtCodice);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(CmdOK);
    h->addWidget(CmdAnnulla);
    v->addLayout(h);
    connect(CmdOK, &QPushButton::clicked, this, &FrmLogin::CmdOK_Click);
    connect(CmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

QString FrmLogin::Codice() const { return TxtCodice->text(); }

void FrmLogin::CmdOK_Click()
{
    const QString codice = TxtCodice->text();
    if (codice.size() != 8 || !std::all_of(codice.begin(), codice.end(), [](QChar c) { return c.isDigit(); })) {
        Suona_Beep(3);
        Scrivi_Messaggio(Leggi_Dizionario(390));
        return;
    }
    if (codice != attuale_) {
        try {
            platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()}).toInt() > 0) {
                Suona_Beep(3);
                Scrivi_Messaggio(Leggi_Dizionario(227));
                return;
            }
        } catch (const std::exception& e) {
            Scrivi_LogErrore(QStringLiteral("FrmLogin.CmdOK_Click"), e);
            return;
        }
    }
    confermato_ = true;
    accept();
}
