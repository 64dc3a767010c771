// One call puts the shared state of every subsystem back to its start values, whichever layer owns it.

#include "codecs/StatoCodec.h"
#include "common/Impostazioni.h"
#include "common/StatiCondivisi.h"
#include "families/Callback.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "link/Corsa.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "registry/Selezione.h"
#include "storage/StatoArchivi.h"

#include <gtest/gtest.h>

// Every field is first given a value unlike its start value, otherwise a struct that the reset
// left out would still pass.
TEST(StatiCondivisi, OneCallResetsTheStructsOfEveryLayer)
{
    Impostazioni().intBaudRate = 1200;
    StatoArchivi(Stato_Selezione()).intMaxSettori = 24;
    StatoCodec().intNodo = 7;
    Sessione_Scrittura().booInLinea = true;
    Trama().strTramaTx = "frame";
    StatoSequenza().booErroreCarico = true;
    objParamOper().intLivello = 1;
    Selezione().strCodiceImp = QStringLiteral("00000042");
    NodiDorvo(Stato_Selezione()).aNumConc[1] = 3;
    Azioni_Callback().stato = [](const QString&) {};

    Azzera_Stati();

    // The expected value comes from a newly built struct, so the test follows the default if that
    // is changed.
    EXPECT_EQ(Impostazioni().intBaudRate, SetupStato().intBaudRate);
    EXPECT_EQ(StatoArchivi(Stato_Selezione()).intMaxSettori, ArchiviStato().intMaxSettori);
    EXPECT_EQ(StatoCodec().intNodo, 0);
    // Set through Sessione_Scrittura and read through Sessione: both give access to the same
    // state.
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(Trama().strTramaTx.isEmpty());
    EXPECT_FALSE(StatoSequenza().booErroreCarico);
    // Only a value other than the 1 set above is asked for, whatever the start level is.
    EXPECT_NE(objParamOper().intLivello, 1);
    EXPECT_TRUE(Selezione().strCodiceImp.isEmpty());
    EXPECT_EQ(NodiDorvo(Stato_Selezione()).aNumConc[1], 0);
    EXPECT_FALSE(Azioni_Callback().stato) << "the card's lent controls are gone";
}
