#include "families/FinestraComunicatore.h"

#include "common/Attese.h"
#include "common/LogErrore.h"
#include "families/RecordComunicatore.h"
#include "registry/Selezione.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"

void comunicatore::Mostra_TimbriPagina(const QWidget* finestra, int scheda, QLabel* su, QLabel* giu)
{
    const QString colonnaSu = scheda == 1 ? QStringLiteral("UpNumTel") : scheda == 4 ? QStringLiteral("UpCodici200B") : QStringLiteral("UpModem");
    const QString colonnaGiu = Colonna_DataDown(finestra->objectName(), scheda);
    try {
        const auto timbri = Timbri_Comunicatore(Selezione().strCodiceImp, colonnaSu, colonnaGiu);
        const auto testo = [](const QDateTime& quando) { return quando.isValid() ? Testo_Etichetta_Data(quando) : QString(); };
        su->setText(timbri ? testo(timbri->first) : QString());
        giu->setText(timbri ? testo(timbri->second) : QString());
    } catch (const std::exception& e) {
        Scrivi_LogErrore(finestra->objectName() + QStringLiteral(".Display_Menu"), e);
    }
}

bool comunicatore::Esito_Salvataggio(QLabel* messaggi, bool salvato, const QString& procedura, const QString& errore)
{
    if (!salvato) {
        // Nothing is stored: the window keeps the operator's edits.
        if (!procedura.isEmpty()) Scrivi_LogErrore(procedura, 0, errore);
        Suona_Beep(2);
        messaggi->setText(Leggi_Dizionario(862));
        return false;
    }
    MemOperazione(74, 350, 1, Selezione().strIdCliente);
    Suona_Beep(0);
    return true;
}
