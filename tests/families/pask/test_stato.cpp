// The live-status replies of a wireless panel in the store: input states, the nodes of a line and the
// service outputs of the central unit.

#include "FixturePask.h"

#include "families/pask/stores/StatoPask.h"
#include "families/pask/stores/StorePask.h"

using namespace pasktest;

namespace {

// Rows are prepared with both alarm flags raised, so a reply that clears them, or is refused and
// leaves them, can be told apart.
class StatoInputPask : public FixturePask {
protected:
    void ingressi(int n, int quanti)
    {
        for (int i = 1; i <= quanti; ++i)
            esegui("INSERT INTO Zone (Seriale, Nodo, InpIndex, AlarmIsOn, AlarmWasOn) VALUES (1, ?, ?, 1, 1)", {n, i});
    }
    // One pair per input in index order, AlarmIsOn first: "10" is an alarm now with none
    // remembered, "01" the reverse.
    QString flag(int n)
    {
        return colonna("SELECT AlarmIsOn || AlarmWasOn FROM Zone WHERE Seriale = 1 AND Nodo = ? ORDER BY InpIndex", {n});
    }
    // Going through quint8 lets values above 127, such as 252, be written as plain ints.
    static QByteArray b(std::initializer_list<int> v)
    {
        QByteArray out;
        for (int x : v) out += char(quint8(x));
        return out;
    }
};

TEST_F(StatoInputPask, RepliesAreCheckedAgainstTheNodesInputCount)
{
    nodo(7, 2, 2, 6, 0);
    ingressi(7, 6);
    // A reply is the node number followed by two bytes for each input, so six inputs need 1 + 2 ×
    // 6 = 13 bytes and this one has 12.
    EXPECT_FALSE(PaskUpStatoInput(kCodice, immagini, b({7, 1, 0, 2, 0, 3, 0, 252, 0, 0, 0, 0})))
        << "six inputs need thirteen bytes";
    EXPECT_EQ(flag(7), "11|11|11|11|11|11") << "nothing written";
    // The first byte of each pair carries the flags: bit 0 is AlarmIsOn and bit 1 AlarmWasOn. So 1
    // gives "10", 2 gives "01", 3 gives "11", and 252 has both bits clear. Inputs 5 and 6 are
    // cleared although their bytes say 3.
    EXPECT_TRUE(PaskUpStatoInput(kCodice, immagini, b({7, 1, 0, 2, 0, 3, 0, 252, 0, 3, 0, 3, 0})));
    EXPECT_EQ(flag(7), "10|01|11|00|00|00") << "inputs 1 to 4 from the reply, 5 and 6 cleared";
    EXPECT_FALSE(PaskUpStatoInput(kCodice, immagini, b({9, 1, 0}))) << "a node without a row";
    // Node 8 has a row but counts no inputs, so a reply for it is refused as well.
    nodo(8, 2, 1, 0, 0);
    EXPECT_FALSE(PaskUpStatoInput(kCodice, immagini, b({8, 1, 0})));
    EXPECT_FALSE(PaskUpStatoInput(kCodice, immagini, {}));
    // The central unit is node 0 of line 0.
    EXPECT_TRUE(PaskUpStatoInput(kCodice, immagini, b({0, 2, 0, 1, 0})));
    EXPECT_EQ(colonna("SELECT AlarmIsOn || AlarmWasOn FROM Zone WHERE Seriale = 0 ORDER BY InpIndex"), "01|10");
    // The reply of another device than the one asked is no answer for it, nor stored as that device's.
    EXPECT_FALSE(PaskUpStatoInput(kCodice, immagini, b({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), qint16(0)));
    EXPECT_EQ(flag(7), "10|01|11|00|00|00");
    EXPECT_TRUE(PaskUpStatoInput(kCodice, immagini, b({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), qint16(7)));
    EXPECT_EQ(flag(7), "00|00|00|00|00|00");
}

TEST_F(StatoInputPask, NodeListsAndServiceOutputs)
{
    nodo(3, 2, 1, 1, 0);
    nodo(120, 4, 1, 0, 0);
    nodo(2, 2, 1, 1, 0);
    // Class 0 takes every device of the line; the next call narrows the list to class 2 and drops
    // node 120.
    EXPECT_EQ(PaskDbNodoLoadList(kCodice, 1, 0), (QList<qint16>{3, 120, 2})) << "in table order";
    EXPECT_EQ(PaskDbNodoLoadList(kCodice, 1, 2), (QList<qint16>{3, 2}));
    esegui("UPDATE Uscite SET OutProgMany05 = 13, HoldMode = 1 WHERE Seriale = 0 AND OutIndex = 2");
    esegui("UPDATE Uscite SET OutProgMany01 = 12, HoldMode = 2 WHERE Seriale = 0 AND OutIndex = 3");
    const ListaPask l = PaskDbOutputLoadListServizio(kCodice);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.righe, (QStringList{"UC\t" + valore("SELECT OutCode FROM Uscite WHERE OutIndex = 2").toString() + "\t" + T(306)}));
    // An empty list has two meanings, and `letto` tells them apart.
    bool letto = false;
    EXPECT_EQ(PaskDbNodoLoadList(kCodice, 2, 0, &letto), QList<qint16>{});
    EXPECT_TRUE(letto) << "a line without devices is read";
    EXPECT_EQ(PaskDbNodoLoadList(QStringLiteral("00009999"), 1, 0, &letto), QList<qint16>{});
    EXPECT_FALSE(letto) << "a list that cannot be read is a failure";
    EXPECT_EQ(righeLog("PaskDbNodoLoadList"), 1);
}

}  // namespace
