#include "operators/FrmPrimoOperatore.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "shell/TestiShell.h"

#include <QLabel>

FrmPrimoOperatore::FrmPrimoOperatore() : DialogoCodice("FrmPrimoOperatore", nullptr, nullptr)
{
    PMessaggi->setText(Leggi_Dizionario(226));  // how long the code must be, before the first try
}

QString FrmPrimoOperatore::Testo_CodiciDiversi() const { return Leggi_Dizionario(testiShell::kCodiciDiversi); }

void FrmPrimoOperatore::Conferma(const QString& codice)
{
    int errore = 0;
    if (!Crea_PrimoOperatore(Leggi_Dizionario(248).trimmed(), codice, &errore)) {
        Suona_Beep(3);
        // A full disk is said as such: the operator can make room and try again.
        PMessaggi->setText(Leggi_Dizionario(errore == platform::db::errors::kDiskFull ? 513 : 107).trimmed());
        return;
    }
    PMessaggi->setText(Leggi_Dizionario(437));
    accept();
}

bool FrmPrimoOperatore::Chiedi()
{
    FrmPrimoOperatore f;
    return f.Esegui() == QDialog::Accepted;
}
