// The keypads and remote-controls window opened from the line menu, its pages and their lists.

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/StorePask.h"
#include "families/pask/windows/FrmBoardPask.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/MenuImpianto.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/AmbienteApp.h"
#include "support/Preparati.h"

#include <QAction>
#include <QTabWidget>
#include <QTableWidget>

using platform::db::Database;

namespace {

// Opens the keypads and remote-controls window through the line menu of an installation card and
// compares its grids with the devices stored beforehand. Scheda prepares the archives, adds the
// devices and shows the card; Voce_Seriale triggers a menu entry and returns the window that
// becomes active; Righe and Spunta read the grids and the menu ticks. The devices must be in the
// database before the card and the window are opened. Entry 3 leads to the keypads on tab 1, entry
// 4 to the remote controls on tab 2, and tab 0 is the summary.
const QString kCodiceBoard = QStringLiteral("00000079");

class BoardPask : public testsupport::AmbienteApp {
protected:
    // The card of an installation with keypads 01 and 03 and remote control 02, two areas in use.
    QWidget* Scheda(const QString& modello = QStringLiteral("Pask"))
    {
        Archivi_PrimoAvvio();
        AggiungiImpianto(79, modello, 1);
        EXPECT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(kCodiceBoard), modello));
        EXPECT_TRUE(Seleziona_Impianto(kCodiceBoard, modello, "Rossi", "1"));
        objParamOper().intLivello = 1;
        // Each tuple is node, class and type. Class 4 is a keypad whose number is the node minus
        // 119, so 120 is 01 and 122 is 03; class 5 is a remote control numbered from 149, so 151
        // is 02.
        for (auto [nodo, classe, tipo] : {std::tuple{120, 4, 2}, std::tuple{122, 4, 3}, std::tuple{151, 5, 1}}) {
            PaskNodoRec n = PaskNodoNew();
            n.Seriale = 1, n.Nodo = n.DevSlot = qint16(nodo), n.DevClass = qint16(classe), n.DevType = qint16(tipo);
            n.Versione = QStringLiteral("1.4");
            PaskTastieraRec t = PaskTastieraNew();
            // Both records are filled for every device because PaskDbObjectAdd takes the two
            // together.
            PaskTelecomandoRec c = PaskTelecomandoNew();
            t.Seriale = c.Seriale = 1;
            t.Nodo = c.Nodo = t.DevSlot = c.DevSlot = n.Nodo;
            t.DevType = c.DevType = n.DevType;
            t.DevCode = c.DevCode = PaskGetDevCode(n.DevClass, n.DevType, n.Nodo, 0, 0);
            EXPECT_TRUE(PaskDbObjectAdd(kCodiceBoard, PaskImmagini(), n, t, c));
        }
        {
            Database db(Percorso_Impianto(kCodiceBoard));
            // The first character is not area 1: the ones at positions 1 and 2, counted from 0,
            // are what the grid shows as "1-2".
            db.execute("UPDATE Tastiere SET DevDesc = 'Ingresso', Settori = '011000000' WHERE Nodo = 122");
        }
        Mostra_Form(QStringLiteral("FrmAnImpianto"));
        Elabora();
        StatoArchivi(Stato_Selezione()).intMaxSettori = 2;  // as the card shows the installation
        return Finestra_Attiva();
    }
    FrmBoardPask* Voce_Seriale(QWidget* da, int indice)
    {
        QAction* v = Voce(da, QStringLiteral("MnuSeriale1_%1").arg(indice));
        EXPECT_TRUE(v && v->isEnabled()) << indice;
        // The expectation above does not stop the function, so a missing entry has to be caught
        // before it is used.
        if (!v) return nullptr;
        v->trigger();
        Elabora();
        // The cast gives null when another window is active, so callers check the result before
        // using it.
        return qobject_cast<FrmBoardPask*>(Finestra_Attiva());
    }
    static QStringList Righe(const QTableWidget* g)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            // A cell without an item reads as empty text, so the comparison does not tell the two
            // apart.
            for (int k = 0; k < g->columnCount(); ++k) c << (g->item(r, k) ? g->item(r, k)->text() : QString());
            out << c.join('|');
        }
        return out;
    }
    static bool Spunta(QWidget* f, int indice) { return Voce(f, QStringLiteral("MnuSeriale1_%1").arg(indice))->isChecked(); }
};

TEST_F(BoardPask, LineMenuOpensThePageOfItsEntryAndTicksIt)
{
    QWidget* scheda = Scheda();
    ASSERT_TRUE(scheda);
    auto* f = Voce_Seriale(scheda, 3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "KEYPADS - REMOTE CONTROLS");
    EXPECT_EQ(LineaBus(), "1");
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(Spunta(f, 3));
    EXPECT_FALSE(Spunta(f, 4));
    EXPECT_EQ(Righe(f->GridTast), (QStringList{"01|" + PaskDevTypeText(4, 2) + "|TAST01|||1.4",
                                               "03|" + PaskDevTypeText(4, 3) + "|TAST03|Ingresso|1-2|1.4"}));
    // The other entry turns the page of the same window.
    EXPECT_EQ(Voce_Seriale(f, 4), f);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    // intPagina counts from 1, so tab 2 is page 3.
    EXPECT_EQ(intPagina(), 3);
    EXPECT_TRUE(Spunta(f, 4));
    EXPECT_FALSE(Spunta(f, 3));
    EXPECT_EQ(Righe(f->GridTelc), (QStringList{"02|" + PaskDevTypeText(5, 1) + "|TELC02|||1.4"}));
    // The summary page counts both classes of the line.
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(Righe(f->GridConf),
              (QStringList{Leggi_Dizionario(554).trimmed() + "|2", Leggi_Dizionario(989).trimmed() + "|1"}));
    // The summary belongs to neither entry, so both ticks must be gone.
    EXPECT_FALSE(Spunta(f, 3) || Spunta(f, 4));
    // Counts that cannot be read show blank, not as no device.
    Database(Percorso_Impianto(kCodiceBoard)).execute("ALTER TABLE Nodo_IO RENAME COLUMN DevClass TO ClasseVia");
    f->SSTab1->setCurrentIndex(1);
    // Leaving the tab and coming back makes the page read its counts again; setting the index it
    // already has would send no change signal.
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(Righe(f->GridConf), (QStringList{Leggi_Dizionario(554).trimmed() + "|", Leggi_Dizionario(989).trimmed() + "|"}));
}

TEST_F(BoardPask, PasqOpensOnTheRemoteControls)
{
    QWidget* scheda = Scheda(QStringLiteral("Pasq"));
    ASSERT_TRUE(scheda);
    auto* f = Voce_Seriale(scheda, 4);
    ASSERT_TRUE(f);
    // The first opening has to land directly on tab 2, without passing through the keypads entry.
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_EQ(f->GridTelc->rowCount(), 1);
}

}  // namespace
