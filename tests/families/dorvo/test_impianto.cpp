// A Dorvo window works on the installation it was opened for, and a step on the one it started for: another
// installation chosen meanwhile (the alarm list, a customer's installations) takes none of their saves, log
// entries or printouts.

#include "FixtureProgOr.h"

#include "codecs/StatoCodec.h"
#include "families/dorvo/ConfigDorvo.h"
#include "families/dorvo/windows/FrmConfDorvo.h"
#include "families/dorvo/windows/FrmProgOgg.h"
#include "link/Corsa.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace dorvotest;

namespace {

class ImpiantoDorvo : public FixtureProgOr {
protected:
    // Opens `nome` for installation 42, as the navigation does from its card, then installation 43 is
    // chosen as the alarm list chooses the installation of a call.
    QWidget* Apri_PerAltro(const char* nome, int pagina)
    {
        Chiudi_Finestre();
        Elabora();
        EXPECT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
        Imposta_LineaBus(QStringLiteral("2"));
        intPagina() = qint16(pagina);
        QWidget* f = Apri(QLatin1String(nome));
        EXPECT_TRUE(f && f->objectName() == QLatin1String(nome));
        EXPECT_TRUE(Seleziona_Impianto(kCodiceMini, QStringLiteral("Dorvmini"), QStringLiteral("Bianchi"), QStringLiteral("9")));
        Foto(f, QStringLiteral("impianto-%1").arg(QLatin1String(nome)));
        return f;
    }
    // A fingerprint of the installation's database file: any write changes it.
    static std::string File(const QString& codice)
    {
        QFile f(Percorso_Impianto(codice));
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex().toStdString()
                                           : std::string();
    }
    // The operations log from entry `da` on: action/object/installation/customer, one entry a line.
    static std::string Log(qsizetype da = 0)
    {
        return RigheOperaz({"Parametro", "Operazione", "CodiceImpianto", "ID_Cliente"}).mid(da).join('\n').toStdString();
    }
    template <typename W>
    static W* Figlio(QWidget* f, const char* nome)
    {
        W* w = f ? f->findChild<W*>(QLatin1String(nome)) : nullptr;
        EXPECT_TRUE(w) << nome;
        return w;
    }
    static void Premi(QWidget* f, const char* nome)
    {
        if (auto* b = Figlio<QPushButton>(f, nome)) QTest::mouseClick(b, Qt::LeftButton);
    }
};

// What a window stores: Save (or the bus dialog's confirmation) writes the window's installation, logs its
// customer and leaves the installation chosen meanwhile as it was.
TEST_F(ImpiantoDorvo, WhatAWindowStoresAndLogsIsItsOwnInstallationsAfterAnotherIsChosen)
{
    Programma_Realistico();  // a time programme that loads whole, so that its Save is taken
    struct Riga {
        const char* finestra;
        int pagina;
        std::function<void(QWidget*)> scrivi;
        QString voce;          // the log entry, action and object
        bool scrive = true;    // the database file is written even when nothing was changed
    };
    const Riga righe[] = {
        {"FrmUnitaC", 1, [](QWidget* f) { Premi(f, "CmdSalva"); }, "74/100"},
        {"FrmSeriale", 3,
         [](QWidget* f) {
             Premi(f, "PctConc");  // concentrator 203, of installation 42's line 2
             auto* elenco = Figlio<QListWidget>(f, "LstIndConc");
             const auto voci = elenco ? elenco->findItems(QStringLiteral("203"), Qt::MatchExactly) : QList<QListWidgetItem*>{};
             ASSERT_EQ(voci.size(), 1);
             emit elenco->itemClicked(voci[0]);
             Premi(f, "CmdSalva");
         },
         "74/574"},
        {"FrmTelModemDorvo", 1,
         [](QWidget* f) {
             if (auto* c = Figlio<QCheckBox>(f, "ChkGuasto")) c->click();  // the fault class of the number shown
             Premi(f, "CmdSalva");
         },
         "74/350"},
        {"FrmZoneAnd", 1, [](QWidget* f) { Premi(f, "CmdSalva"); }, "74/617", false},
        {"FrmProgOr", 1, [](QWidget* f) { Premi(f, "CmdSalva"); }, "74/629"},
        {"FrmConfDorvo", 1,
         [](QWidget* f) {
             RispostaDialogo r;
             r.dialogo = QStringLiteral("FrmProgOgg");
             r.pulsante = QStringLiteral("CmdAnnulla");
             r.prima = [](QDialog& d) {
                 auto& o = static_cast<FrmProgOgg&>(d);
                 o.OptOggetto[0]->click();  // a concentrator with 8 inputs at 205
                 QTest::keyClicks(o.TxtInd, QStringLiteral("205"));
                 o.Opt8Ing->click();
                 o.CmdConferma->click();
             };
             Accoda_Risposta(r);
             Premi(f, "CmdNuovo");
         },
         "73/575"},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.finestra);
        QWidget* f = Apri_PerAltro(r.finestra, r.pagina);
        ASSERT_TRUE(f);
        const std::string suo = File(kCodice), altro = File(kCodiceMini);
        const qsizetype prima = RigheOperaz({"Parametro"}).size();
        r.scrivi(f);
        EXPECT_EQ(Log(prima), (r.voce + QStringLiteral("/42/7")).toStdString()) << LogErrori().toStdString();
        if (r.scrive) EXPECT_NE(File(kCodice), suo) << "nothing stored for the window's installation";
        EXPECT_EQ(File(kCodiceMini), altro) << "the installation chosen meanwhile was written";
    }
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
}

// What a window prints: its printout heads with its own installation's customer and address.
TEST_F(ImpiantoDorvo, APrintoutNamesTheWindowsOwnInstallationAfterAnotherIsChosen)
{
    Programma_Realistico();
    const struct {
        const char* finestra;
        const char* voce;  // the print entry
    } righe[] = {{"FrmConfDorvo", "MnuStampaP"},
                 {"FrmZoneAnd", "MnuStampaPG"},
                 {"FrmParzInse", "MnuStampaPG"},
                 {"FrmProgOr", "MnuStampaP"},
                 {"FrmStatoDorvo", "MnuStampaP"}};
    for (const auto& r : righe) {
        SCOPED_TRACE(r.finestra);
        QWidget* f = Apri_PerAltro(r.finestra, 1);
        ASSERT_TRUE(f);
        auto* voce = Figlio<QAction>(f, r.voce);
        ASSERT_TRUE(voce);
        const QString testo = Testo_StampaPdf(QStringLiteral("impianto.pdf"), [&] { voce->trigger(); });
        EXPECT_TRUE(testo.contains(QStringLiteral("Rossi")) && testo.contains(QStringLiteral("Via Roma 1"))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("Bianchi")));
    }
}

// A bus configuration taken at a call: after the whole upload it asked for, the report codes of the bus zones
// are marked unset in the installation called, though another was chosen while the upload ran.
TEST_F(ImpiantoDorvo, ACapturedConfigurationMarksTheReportCodesOfTheInstallationCalled)
{
    EseguiMini("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Codici) VALUES (1, 0, 1, 3, 1, 12)");
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // the panel's bus is taken
    UpConfig(kCodice, QByteArray::fromHex("019023020110110112110000"
                                          "00A3"),
             [this] {
                 EXPECT_TRUE(Seleziona_Impianto(kCodiceMini, QStringLiteral("Dorvmini"), QStringLiteral("Bianchi"),
                                                QStringLiteral("9")));
                 // The whole upload brings the bus zones back.
                 Esegui("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Codici) VALUES (1, 0, 1, 3, 1, 12)");
                 Sessione_Scrittura().booRilettura = false;
                 StatoSequenza().booErroreCarico = false;
             });
    EXPECT_FALSE(StatoSequenza().booErroreCarico) << LogErrori().toStdString();
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty());
    EXPECT_EQ(Valore("SELECT Codici FROM Zone WHERE Seriale = 1 AND Nodo = 0 AND Zona = 1").toInt(), 255);
    EXPECT_EQ(ValoreMini("SELECT Codici FROM Zone WHERE Seriale = 1 AND Nodo = 0 AND Zona = 1").toInt(), 12);
}

}  // namespace
