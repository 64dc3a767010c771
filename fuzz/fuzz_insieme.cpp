// The backup-set target. The input is four sections joined by "\n~~\n":
//  1. the list file "Backup.$$$" as it is on the stick (empty: an older set, without list or manifest);
//  2. the wrapped key "CodiciAccesso.avvolta" (empty: none);
//  3. bytes laid over the start of the set's registry, a sound database (empty: left sound);
//  4. lines added to the manifest, which otherwise gives every file of the set its true size and print.
// The set is read as the restore window reads it; its wrapped key is opened with the passphrase of the run;
// a set taken is merged, then restored replacing all, into a program folder of its own.
#include "Insieme.h"

#include "archive/ChiaveInsieme.h"
#include "archive/InsiemeBackup.h"
#include "archive/Ripristino.h"
#include "operators/Operatori.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>

namespace {

const QByteArray kSeparatore = "\n~~\n";
const QString kFrase = QStringLiteral("frase del fuzzer");

struct Cartelle {
    QString casa;        // the program folder of the run
    QString ripristino;  // the program folder the restores go to
    QString registro;    // a sound registry, the start of every set's
};
Cartelle& Luoghi()
{
    static Cartelle c;
    return c;
}

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void Scrivi(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(byte) != byte.size()) std::abort();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Contenuto(const QString& cartella)
{
    QMap<QString, QByteArray> out;
    for (const QString& f : QDir(cartella).entryList(QDir::Files | QDir::Hidden)) out.insert(f, Leggi(cartella + '/' + f));
    return out;
}

// The cost a wrapped key asks of scrypt (log2 N, r, p), as its text gives it; -1 where it gives none.
std::array<int, 3> Costo(const QByteArray& avvolta)
{
    const QList<QByteArray> parti = avvolta.trimmed().split(' ');
    std::array<int, 3> c{-1, -1, -1};
    for (int i = 0; i < 3 && 2 + i < parti.size(); ++i) {
        bool ok = false;
        const int v = parti[2 + i].toInt(&ok);
        if (ok) c[size_t(i)] = v;
    }
    return c;
}

void In_Casa(const QString& cartella) { platform::sys::setHomeArgument(cartella); }

}  // namespace

void Prepara_Insieme(const QString& casa)
{
    Cartelle& l = Luoghi();
    l.casa = casa;
    l.ripristino = casa + QStringLiteral("/ripristino");
    l.registro = casa + QStringLiteral("/registro-sano.mdb");
    schema::Crea_Archivio(l.registro, schema::Archivio::Anagraf);
    QDir().mkpath(l.ripristino);
    In_Casa(l.ripristino);
    Crea_Archivi_Mancanti();
    In_Casa(l.casa);
    // New wraps (the seed's) at the lowest cost; reading follows what a file says.
    Imposta_CostoAvvolgimento(10);
}

QByteArray Seme_Insieme()
{
    const QByteArray elenco = platform::text::toCp1252(Codifica_Testo(QStringLiteral("ANAGRAF|"))) + "\r\n";
    const QByteArray chiave = Avvolgi_Chiave(QByteArray(32, '\x5a'), kFrase);
    return elenco + kSeparatore + chiave + kSeparatore + kSeparatore;
}

void Prova_Insieme(const QByteArray& dati)
{
    const Cartelle& l = Luoghi();
    QList<QByteArray> parti;
    qsizetype da = 0;
    for (qsizetype a; parti.size() < 3 && (a = dati.indexOf(kSeparatore, da)) >= 0; da = a + kSeparatore.size())
        parti << dati.mid(da, a - da);
    parti << dati.mid(da);
    while (parti.size() < 4) parti << QByteArray();
    QTemporaryDir set(l.casa + QStringLiteral("/set-XXXXXX"));
    const QString cartella = set.path();
    QByteArray registro = Leggi(l.registro);
    registro.replace(0, std::min(parti[2].size(), registro.size()), parti[2].left(registro.size()));
    Scrivi(cartella + '/' + kDbAnagraf, registro);
    if (!parti[1].isEmpty()) Scrivi(cartella + '/' + kFileChiaveAvvolta, parti[1]);
    if (!parti[0].isEmpty()) {
        Scrivi(cartella + '/' + kFileElenco, parti[0]);
        QByteArray manifesto;
        for (const QString& nome : QDir(cartella).entryList(QDir::Files, QDir::Name)) {
            const QByteArray b = Leggi(cartella + '/' + nome);
            manifesto += QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex() + ' ' + QByteArray::number(b.size()) + ' ' +
                         nome.toUtf8() + '\n';
        }
        Scrivi(cartella + '/' + kFileManifesto, manifesto + parti[3]);
    }

    // The wrapped key: opened or not, never at a cost beyond the bound, whatever the file asks.
    const std::array<int, 3> costo = Costo(parti[1]);
    const std::optional<QByteArray> svolta = Svolgi_Chiave(parti[1], kFrase);
    if (svolta && (svolta->size() != 32 || costo[0] < 10 || costo[0] > 18 || costo[1] < 1 || costo[1] > 8 || costo[2] < 1 ||
                   costo[2] > 4))
        std::abort();

    const QMap<QString, QByteArray> setPrima = Contenuto(cartella);
    const InsiemeLetto letto = Leggi_Insieme(cartella);
    if (Contenuto(cartella) != setPrima) std::abort();  // reading a set never writes into it
    if (!letto.valido) {
        // Refused whole: nothing of it is offered for a restore.
        if (letto.errore.isEmpty() || !letto.file.empty() || !letto.chiaveAvvolta.isEmpty()) std::abort();
        return;
    }
    for (const InsiemeLetto::File& f : letto.file)
        if (!QFileInfo::exists(cartella + '/' + f.nelSet) || f.neiDati.isEmpty() || f.neiDati.contains('/') ||
            f.neiDati.contains('\\') || File_DiVoce(QFileInfo(f.neiDati).completeBaseName()).compare(f.neiDati, Qt::CaseInsensitive) != 0)
            std::abort();

    // The merge, then the restore replacing all: each done whole, or the data as they were.
    In_Casa(l.ripristino);
    const QString datiCartella = platform::sys::dataFolder();
    const QByteArray chiave = Ripristino_ChiedeFrase(letto) ? Svolgi_Chiave(letto.chiaveAvvolta, kFrase).value_or(QByteArray()) : QByteArray();
    for (const ModoRipristino modo : {ModoRipristino::Unisci, ModoRipristino::SostituisciTutto}) {
        const QMap<QString, QByteArray> prima = Contenuto(datiCartella);
        QString lista = letto.elenco;
        const EsitoRipristino esito = Applica_Ripristino(cartella, letto, modo, lista, false, chiave);
        const QMap<QString, QByteArray> dopo = Contenuto(datiCartella);
        if (!esito.riuscito) {
            if (dopo != prima || esito.errore.isEmpty() || lista != letto.elenco) std::abort();
            continue;
        }
        // Replacing all, every file of the set is in the data; merging, the registry at least.
        if (!dopo.contains(kDbAnagraf)) std::abort();
        if (modo == ModoRipristino::SostituisciTutto)
            for (const InsiemeLetto::File& f : letto.file)
                if (!dopo.contains(f.neiDati)) std::abort();
    }
    In_Casa(l.casa);
}
