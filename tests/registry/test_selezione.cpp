// The one mapping from model text to family, and the selection it feeds.
#include "Ambiente.h"

#include "families/Famiglia.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "storage/Percorsi.h"

// Checks Famiglia_Modello against a table of texts, then drives Seleziona_Impianto over a registry
// with one installation and reads the result back through Selezione and CodiceAccesso_Selezione.
// The second test depends on its order: the rows and both codes are stored first, the operator's
// level changes midway, and the refused calls come last, so that they are compared with a
// selection that still stands.
TEST(FamigliaModello, OneMappingAndUnknownTextsAreNoFamily)
{
    // The match is exact: a missing last letter, a lower-case initial or a space at either end
    // gives famNessuna, so nothing is trimmed or folded.
    const struct { const char* modello; int famiglia; } casi[] = {
        {"Kest", famKest},     {"Dorvmini", famDorvo}, {"Dorvmaxim", famDorvo}, {"Lirna", famLirnu},
        {"Lirne", famLirnu},   {"Lirni", famLirnu},    {"Tuvio", famLirnu},     {"Pask", famPask},
        {"Pasq", famPasq},     {"", famNessuna},       {"Dorvmaxi", famNessuna}, {"kest", famNessuna},
        {" Kest", famNessuna}, {"Pask ", famNessuna},  {"Dorvo", famNessuna},
    };
    for (const auto& c : casi) EXPECT_EQ(Famiglia_Modello(QString::fromLatin1(c.modello)), c.famiglia) << c.modello;
}

class Selection : public AmbienteRegistro {};

TEST_F(Selection, SelectingSetsEveryFieldAndRefusesAnUnknownModelOrCode)
{
    AggiungiCliente(3, "Rossi");
    AggiungiImpianto(1234, "Tuvio", 3);
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        // The codes are keyed by the eight-digit text, although the installation was added as the
        // number 1234.
        ASSERT_TRUE(Scrivi_CodiceAccesso(db, "00001234", "CodInstalla", "123456"));
        ASSERT_TRUE(Scrivi_CodiceAccesso(db, "00001234", "TeleSorvegl", "654321"));
    }
    // The short code is accepted and padded: "1234" is held as "00001234".
    ASSERT_TRUE(Seleziona_Impianto("1234", "Tuvio", "Rossi", "3"));
    const SelezioneCorrente& s = Selezione();
    EXPECT_EQ(s.strCodiceImp, "00001234");
    EXPECT_EQ(s.strCodiceImpLog, "00001234");
    EXPECT_EQ(s.intFamiglia, famLirnu);
    EXPECT_EQ(s.strNomeCliente, "Rossi");
    EXPECT_EQ(s.strIdCliente, "3");
    EXPECT_TRUE(CodiceAccesso_Cifrato(s.strCodAccesso)) << "the selection holds the stored form only";
    EXPECT_EQ(CodiceAccesso_Selezione(), QString("123456"));

    Accedi(5);  // below installer grade: the remote-watch code
    ASSERT_TRUE(Seleziona_Impianto("00001234", "Tuvio", "Rossi", "3"));
    EXPECT_EQ(CodiceAccesso_Selezione(), QString("654321"));

    // A copy, not a reference, so the later checks compare with the values from before the refused
    // calls.
    const SelezioneCorrente prima = Selezione();
    // In turn: an empty model, an unknown one, a code of nine digits and a code with a letter in
    // it.
    for (const auto& [codice, modello] : {std::pair{"00001234", ""}, std::pair{"00001234", "Dorvo"},
                                          std::pair{"123456789", "Kest"}, std::pair{"12a4", "Kest"}}) {
        EXPECT_FALSE(Seleziona_Impianto(codice, modello, "Bianchi", "9")) << codice << " " << modello;
        EXPECT_EQ(Selezione().strCodiceImp, prima.strCodiceImp);
        EXPECT_EQ(Selezione().intFamiglia, prima.intFamiglia);
        EXPECT_EQ(Selezione().strNomeCliente, prima.strNomeCliente);
    }
}
