#include "operators/FrmPassOperatore.h"

#include "operators/CodiceOperatore.h"
#include "operators/FrmDatiO.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "shell/Attese.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPassOperatore::frmPassOperatore(FrmDatiO& scheda) : DialogoModale("frmPassOperatore", &scheda), scheda_(scheda)
{
    auto* colonna = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        txtPassword[i] = new QLineEdit(this);
        txtPassword[i]->setObjectName(QStringLiteral("txtPassword_%1").arg(i));
        txtPassword[i]->setMaxLength(6);
        txtPassword[i]->setEchoMode(QLineEdit::Password);
        griglia->addWidget(Label1[i], i, 0);
        griglia->addWidget(txtPassword[i], i, 1);
        CmdOkNo[i] = new QPushButton(this);
        CmdOkNo[i]->setObjectName(QStringLiteral("CmdOkNo_%1").arg(i));
        CmdOkNo[i]->setAutoDefault(false);
        connect(CmdOkNo[i], &QPushButton::clicked, this, [this, i] { CmdOkNo_Click(i); });
    }
    colonna->addLayout(griglia);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(CmdOkNo[0]);
    riga->addWidget(CmdOkNo[1]);
    colonna->addLayout(riga);
    PMessaggi = new QLabel(this);
    PMessaggi->setObjectName("PMessaggi");
    PMessaggi->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PMessaggi->setMinimumWidth(300);
    colonna->addWidget(PMessaggi);
    colonna->setSizeConstraint(QLayout::SetFixedSize);
    Blocca_Finestra(this);

    PMessaggi->clear();
    Label1[0]->setText(Leggi_Dizionario(133).trimmed());
    Label1[1]->setText(Leggi_Dizionario(435).trimmed() + " " + Leggi_Dizionario(133).trimmed());
    CmdOkNo[0]->setText(Leggi_Dizionario(441));
    CmdOkNo[1]->setText(Leggi_Dizionario(61));
    setWindowTitle(Leggi_Dizionario(2));
    move(200, 147);  // 3000 and 2200 twips from the screen's left and top
    CmdOkNo[0]->setEnabled(false);
    for (QLineEdit* box : txtPassword)
        connect(box, &QLineEdit::textChanged, this,
                [this] { CmdOkNo[0]->setEnabled(txtPassword[1]->text().size() == 6); });
}

void frmPassOperatore::Rifiuta(const QString& messaggio, int focus)
{
    Suona_Beep(3);
    scheda_.PMessaggi->setText(messaggio);
    txtPassword[focus]->setFocus();
    txtPassword[1]->clear();
    CmdOkNo[0]->setEnabled(false);
}

void frmPassOperatore::reject()
{
    Operatori().booCodiceAccettato = false;
    QDialog::reject();
}

void frmPassOperatore::CmdOkNo_Click(int indice)
{
    OperatoriStato& s = Operatori();
    s.booCodiceAccettato = false;
    if (indice == 1) {
        QDialog::reject();
        return;
    }
    const QString codice = txtPassword[0]->text();
    if (codice.size() != 6) return Rifiuta(Leggi_Dizionario(226), 0);
    if (codice != txtPassword[1]->text()) return Rifiuta(QStringLiteral("Password errata"), 1);
    try {
        // Stored codes are salted hashes: the typed code is checked against every stored one.
        const qint64 numero = scheda_.lblNumOpe->text().toLongLong();
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        platform::db::Recordset rs = db.openRecordset("SELECT ID, Login FROM Operator WHERE Login IS NOT NULL ORDER BY IdRiga");
        for (; !rs.eof(); rs.moveNext())
            if (rs.integer("ID") != numero && Verifica_Codice(codice, rs.text("Login")))
                return Rifiuta(Leggi_Dizionario(227), 0);
        db.close();
        scheda_.Imposta_Login(Hash_Codice(codice));
        s.booCodiceAccettato = true;
        scheda_.PMessaggi->setText(Leggi_Dizionario(437));
        accept();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("FrmPassOperatore.CmdOkNo_Click", e);
        s.booCodiceAccettato = false;
    }
}
