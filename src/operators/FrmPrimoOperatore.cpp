#include "operators/FrmPrimoOperatore.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "operators/Operatori.h"
#include "shell/TestiShell.h"

#include <QLabel>

FrmPrimoOperatore::FrmPrimoOperatore() : DialogoCodice("FrmPrimoOperatore", nullptr, nullptr)
{
    PMessaggi->setText(Leggi_Dizionario(226));  // how long the code must be, before the first try
}

QString FrmPrimoOperatore::Testo_CodiciDiversi() const { return Leggi_Dizionario(testiShell::kCodiciDiversi); }

void FrmPrimoOperatore::Conferma(const QString& codice)
{
    if (!Crea_PrimoOperatore(Leggi_Dizionario(248).trimmed(), codice)) {
        Suona_Beep(3);
        PMessaggi->setText(Leggi_Dizionario(107).trimmed());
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
