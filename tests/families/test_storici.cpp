// What every family's descriptor names for its archived alarms and events: held against the decoders and the
// entries the families register from their own folders, so that a name no file registers (the list would
// show nothing, silently) is caught here.
#include "alarms/ListaAllarmi.h"
#include "common/Famiglia.h"
#include "events/ElencoEventi.h"
#include "shell/Descrittore.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(Storici, EveryDecoderAndEntryADescriptorNamesIsRegistered)
{
    std::set<QString> decoder;
    for (const DecoderAllarmi& d : Decoder_Registrati())
        EXPECT_TRUE(decoder.insert(QLatin1String(d.nome)).second) << d.nome << ": a name registers one decoder";
    int nominati = 0;
    for (const QString& modello : Modelli_Famiglie()) {
        SCOPED_TRACE(modello.toStdString());
        const int famiglia = Famiglia_Modello(modello);
        const DescrittoreFamiglia& d = Descrittore_Famiglia(famiglia);
        if (!d.storici.allarmi.isEmpty()) {
            ++nominati;
            EXPECT_TRUE(decoder.count(d.storici.allarmi)) << d.storici.allarmi.toStdString() << " is registered";
        }
        if (!d.storici.eventi.isEmpty()) {
            ++nominati;
            EXPECT_TRUE(eventi::Profilo_Eventi(famiglia)) << d.storici.eventi.toStdString() << " is registered";
        }
    }
    EXPECT_GT(nominati, 0);
}

}  // namespace
