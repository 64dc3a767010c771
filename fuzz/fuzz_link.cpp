// libFuzzer target. An input whose first byte has its high bit clear is cut into chunks (each led by its
// length byte) and fed to the receiver of the framing that byte picks: no crash, and afterwards, once the
// line is silent, a good poll is answered. With the high bit set, the rest is a reply for the structure
// parser that byte picks: no crash, and a refused reply leaves the installation database as it was.
#include "FuzzLink.h"
#include "TabellaParser.h"

#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {
QByteArray Poll(int trama)
{
    return trama == tramaBlocchi ? QByteArray("\x01\x07" "1\x03" "0", 5) : QByteArray("\x01\x07" "1\x00\x03" "0", 6);
}
QByteArray Risposta(int trama)
{
    QByteArray frame("\x01" "1");
    if (trama == tramaLunghezza) frame += char(2);
    frame += "ok\x03";
    frame += char(((int('o') + int('k')) & 79) | 48);
    return frame;
}
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each parser has an installation of its own (code 10000000 + its index), made at its first input.
void Prova_Parser(size_t indice, const QByteArray& risposta)
{
    static const std::vector<codectest::Parser> tabella = codectest::parsers();
    static std::vector<bool> pronti(tabella.size(), false);
    const codectest::Parser& p = tabella[indice % tabella.size()];
    ContestoCodec c;
    c.strCodiceImp = QString::number(10000000 + indice % tabella.size());
    c.strTipoCentrale = QString::fromLatin1(p.modello);
    if (p.contesto) p.contesto(c);
    const QString percorso = Percorso_Impianto(c.strCodiceImp);
    if (!pronti[indice % tabella.size()]) {
        platform::db::Database anagraf(Percorso_Dati(kDbAnagraf));
        anagraf.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 1)",
                        {c.strCodiceImp.toLongLong(), c.strTipoCentrale});
        anagraf.close();
        if (!Crea_Database_Impianto(percorso, c.strTipoCentrale)) std::abort();
        if (p.preparazione) platform::db::Database(percorso).execute(QString::fromLatin1(p.preparazione));
        pronti[indice % tabella.size()] = true;
    }
    const QByteArray prima = Leggi(percorso);
    const RisultatoCarico esito = p.carica(c, risposta);
    if (!esito.ok && !esito.salvato && Leggi(percorso) != prima) std::abort();  // a refused reply wrote rows
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QTemporaryDir home;  // the error log of the handlers goes here
    qputenv("TRAVINEL_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath("Dati");
    static QCoreApplication app(*argc, *argv);
    platform::clock::setTimeScale(0.0001);  // the handlers' waits take no time
    schema::Crea_Archivio(Percorso_Dati(kDbAnagraf), schema::Archivio::Anagraf);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz_Azzera();
    if (size == 0) return 0;
    if (data[0] & 0x80) {
        Prova_Parser(data[0] & 0x7F, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
        return 0;
    }
    const int trama = data[0] & 1 ? tramaLunghezza : tramaBlocchi;
    size_t at = 1;
    while (at < size) {
        const size_t n = std::min<size_t>(1 + data[at], size - at - 1);
        Fuzz_Ricevi(QByteArray(reinterpret_cast<const char*>(data + at + 1), qsizetype(n)), trama);
        at += 1 + n;
    }
    for (int t : {tramaBlocchi, tramaLunghezza}) {
        const QByteArray atteso = Risposta(t);
        if (!Fuzz_PollRisposto(Poll(t), t, atteso)) std::abort();
    }
    return 0;
}
