#pragma once
// The fixture of the sectors, AND-group and inserter windows: the codes fixture's installation and
// in-process panel, a panel that keeps the blocks it is sent and answers uploads from them, and the
// helpers to open a window as the navigation does and read what it left.

#include "Ambiente.h"

#include "shell/Dialoghi.h"
#include "registry/MenuImpianto.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QListWidget>
#include <QMap>
#include <QTest>

class Strutture : public AmbienteCodici {
protected:
    void TearDown() override
    {
        Chiudi_Finestre();
        AmbienteCodici::TearDown();
    }
    template <class F>
    F* Apri(const QString& nome)
    {
        Chiudi_Finestre();
        Elabora();
        Mostra_Form(nome);
        Elabora();
        auto* f = qobject_cast<F*>(Finestra_Attiva());
        EXPECT_NE(f, nullptr);
        return f;
    }
    static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A click on the list's entry of that text (there must be exactly one).
    static void Scegli(QListWidget* l, const QString& testo)
    {
        const auto voci = l->findItems(testo, Qt::MatchExactly);
        ASSERT_EQ(voci.size(), 1) << testo.toStdString();
        l->setCurrentItem(voci[0]);
        emit l->itemClicked(voci[0]);
    }
    static void Si() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1")); }
    static void No() { Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2")); }
    static QStringList Log() { return RigheOperaz({"Parametro", "Operazione"}); }
    QString Registro(const QString& colonna)
    {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Impianti WHERE CodiceImp = ?").arg(colonna),
                      {kCodice.toLongLong()})
            .toString();
    }
    // The panel: each download's data kept by its code byte (and line byte, `conLinea`), each upload answered
    // by `risposta` (code byte and parameters -> data), nothing for an unknown request.
    void Pannello(const QSet<int>& scarichi, std::function<std::optional<QByteArray>(const QByteArray&)> risposta)
    {
        Collega();
        sim->reply = [this, scarichi, risposta](const QByteArray& req) -> std::optional<QByteArray> {
            if (req.isEmpty()) return std::nullopt;
            const int cod = quint8(req.at(0));
            if (scarichi.contains(cod)) {
                // A frame the link posts again (a slow machine) is one download.
                if (ricevuti[cod].isEmpty() || ricevuti[cod].last() != req.mid(1)) ricevuti[cod] << req.mid(1);
                return std::nullopt;
            }
            const auto dati = risposta(req);
            if (!dati) return std::nullopt;
            return QByteArray(1, char(cod)) + *dati;
        };
    }
    QMap<int, QList<QByteArray>> ricevuti;  // the distinct downloads by code byte, in order
};
