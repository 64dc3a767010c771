// Codes and keys blocks of every family (see CodiciChiavi.h).

#include "programming/CodiciChiavi.h"

#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "shell/Descrittore.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <algorithm>
#include <functional>

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::db::Transaction;

namespace codici_chiavi {

void Errore(const QString& testo) { throw platform::PlatformError(platform::db::errors::kFailure, testo); }

char B(int v) { return char(static_cast<unsigned char>(v)); }
int U(const QByteArray& r, int posizione) { return static_cast<unsigned char>(r.at(posizione - 1)); }

}  // namespace codici_chiavi

using namespace codici_chiavi;

namespace {

bool Cifre(const QString& t) { return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; }); }

QString Nome(const QString& nome, const char* predefinito) { return nome.isEmpty() ? QString::fromLatin1(predefinito) : nome; }

long long Valore_Codice(const QString& codice)
{
    const QString otto = Codice_Normalizzato(codice);
    if (otto.isEmpty()) Errore(QStringLiteral("'%1' is not an installation code").arg(codice.left(20)));
    return otto.toLongLong();
}

struct RigaCodici {
    QString accesso;   // the code of the column asked for, in the clear
    bool utente2 = false;
};

// The registry row of the installation; nothing when there is none. A code that does not decrypt fails.
std::optional<RigaCodici> Leggi_Riga(const QString& codice, const QString& colonna)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT \"%1\" AS Codice, Utente2 FROM Impianti WHERE CodiceImp = ? ORDER BY IdRiga LIMIT 1")
            .arg(colonna),
        {Valore_Codice(codice)});
    if (rs.eof()) return std::nullopt;
    const std::optional<QString> chiaro = Decifra_CodiceAccesso(rs.text(QStringLiteral("Codice")), codice, colonna);
    if (!chiaro) Errore(QStringLiteral("The stored %1 of installation %2 cannot be decrypted").arg(colonna, codice));
    const QVariant u = rs.field(QStringLiteral("Utente2"));
    return RigaCodici{*chiaro, u.isValid() && !u.isNull() && u.toLongLong() != 0};
}

// Stamps a registry column with now; the stamp goes to Sessione().strDataCarico. False without a row.
bool Timbra(Database& anagraf, const QString& codice, const QString& colonna)
{
    const QString ora = Testo_Data(QDateTime::currentDateTime());
    if (anagraf.execute(QStringLiteral("UPDATE Impianti SET \"%1\" = ? WHERE CodiceImp = ?").arg(colonna),
                        {ora, Valore_Codice(codice)}) == 0)
        return false;
    Imposta_DataCarico(ora);
    return true;
}

}  // namespace

void codici_chiavi::Timbra_Chiavi(const QString& codice)
{
    Database anagraf(Percorso_Dati(kDbAnagraf));
    Timbra(anagraf, codice, QStringLiteral("UpChiavi"));
}

namespace {

// "0" and the digit.
QByteArray Campo(QChar cifra) { return QByteArray("0") + char(cifra.toLatin1()); }
QByteArray Due(int n) { return QByteArray::number(n).rightJustified(2, '0'); }

int Nibble_Cifra(QChar c, bool filler)
{
    if (c >= '0' && c <= '9') return c.unicode() - '0';
    if (filler && (c == 'F' || c == 'f')) return 15;
    Errore(QStringLiteral("A code character is not a digit"));
}

QByteArray Impacca(const QString& cifre, bool filler)
{
    if (cifre.size() % 2) Errore(QStringLiteral("A packed code has an odd number of digits"));
    QByteArray out;
    for (int i = 0; i < cifre.size(); i += 2) out += B(16 * Nibble_Cifra(cifre[i], filler) + Nibble_Cifra(cifre[i + 1], filler));
    return out;
}

// Nibbles of bytes [da, a] as digits; a nibble above 9 is a filler "F" where allowed, else out of range.
QString Spacchetta(const QByteArray& r, int da, int a, bool filler)
{
    QString out;
    for (int p = da; p <= a; ++p)
        for (int n : {U(r, p) >> 4, U(r, p) & 0x0F}) {
            if (n <= 9) out += QChar('0' + n);
            else if (filler) out += QLatin1Char('F');
            else Errore(QStringLiteral("A packed digit is out of range"));
        }
    return out;
}

QString Codice_Inviato(const ContestoCodici& c)
{
    const QString otto = Codice_Normalizzato(c.codiceInviato);
    if (otto.size() != 8 || otto != c.codiceInviato) Errore(QStringLiteral("The installation code to send is not eight digits"));
    return otto;
}

QString Latin1(const QByteArray& b) { return QString::fromLatin1(b); }

}  // namespace

QString codici_chiavi::Stampabili(const QByteArray& b)
{
    QString out;
    for (char ch : b)
        if (const int v = static_cast<unsigned char>(ch); v >= 32 && v <= 127) out += QChar(v);
    return out;
}

QByteArray codici_chiavi::Campo_Nome(const QString& nome, int larghezza)
{
    return nome.left(larghezza).toLatin1().leftJustified(larghezza, ' ');
}

namespace {

int Byte_Colonna(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QString::fromLatin1(colonna));
    if (!v.isValid() || v.isNull()) Errore(QStringLiteral("%1 is empty").arg(QLatin1String(colonna)));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < 0 || n > 255) Errore(QStringLiteral("%1 is out of the block's range").arg(QLatin1String(colonna)));
    return int(n);
}

bool Vero(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QString::fromLatin1(colonna));
    return v.isValid() && !v.isNull() && v.toLongLong() != 0;
}

}  // namespace

ContestoCodici Contesto_Codici(const ImpiantoScelto& s, const QString& codiceInviato)
{
    return {s.strCodiceImp, s.strTipoCentrale, s.intFamiglia, Operatori().booInstallatore, codiceInviato};
}

QString Colonna_Codici(const ContestoCodici& c)
{
    if (Attivatori_Di(c.famiglia, c.modello).soloCodiceInstallatore) return QStringLiteral("CodInstalla");
    return c.installatore ? QStringLiteral("CodInstalla") : QStringLiteral("TeleSorvegl");
}

// ---- codes

std::optional<QByteArray> DownCodiciDorvo(const ContestoCodici& c, const QString& nome)
{
    return Protetto(Nome(nome, "DownCodiciDorvo"), [&]() -> std::optional<QByteArray> {
        const auto riga = Leggi_Riga(c.codice, Colonna_Codici(c));
        if (!riga) Errore(QStringLiteral("No registry row for installation %1").arg(c.codice));
        if (riga->accesso.size() > 6) Errore(QStringLiteral("The access code is longer than six characters"));
        return riga->accesso.toLatin1() + Codice_Inviato(c).toLatin1();
    });
}

std::optional<QByteArray> DownCodici(const ContestoCodici& c, std::pair<int, int> lunghezze, const QString& nome)
{
    return Protetto(Nome(nome, "DownCodici"), [&]() -> std::optional<QByteArray> {
        const auto riga = Leggi_Riga(c.codice, Colonna_Codici(c));
        if (!riga) Errore(QStringLiteral("No registry row for installation %1").arg(c.codice));
        const QString& a = riga->accesso;
        if (a.size() > 6 || !Cifre(a)) Errore(QStringLiteral("The access code is not up to six digits"));
        if (lunghezze.first < 0 || lunghezze.first > 9 || lunghezze.second < 0 || lunghezze.second > 9)
            Errore(QStringLiteral("A code length is not one digit"));
        const QString n = Codice_Inviato(c);
        QByteArray out = riga->utente2 ? "01" : "00";
        if (c.installatore) {
            out += Campo(QChar(char('0' + a.size())));
            for (int i = 1; i <= 13; ++i)
                out += i <= a.size() ? Campo(a[i - 1]) : i == 7 ? Due(lunghezze.second) : QByteArray("00");
            for (int i = 1; i <= 16; ++i) out += i <= 8 ? Campo(n[i - 1]) : QByteArray("00");
        } else {
            out += Due(lunghezze.first) + QByteArray(12, '0');
            out += Campo(QChar(char('0' + a.size())));
            for (int i = 1; i <= 6; ++i) out += i <= a.size() ? Campo(a[i - 1]) : QByteArray("00");
            for (int i = 1; i <= 16; ++i) out += i <= 8 ? QByteArray("00") : Campo(n[i - 9]);
        }
        return out;
    });
}

std::optional<QByteArray> DownCodiciLirnu(const ContestoCodici& c, const QString& nome)
{
    return Protetto(Nome(nome, "DownCodiciLirnu"), [&]() -> std::optional<QByteArray> {
        const bool tuvio = Attivatori_Di(c.famiglia, c.modello).codiciEstesi;
        const auto riga = Leggi_Riga(c.codice, Colonna_Codici(c));
        if (!riga) Errore(QStringLiteral("No registry row for installation %1").arg(c.codice));
        QByteArray out;
        if (tuvio) {
            QString a = riga->accesso;
            if (a.size() > 6) Errore(QStringLiteral("The access code is longer than six characters"));
            a = a.leftJustified(6, QLatin1Char('F'));  // TuvioCodePad
            out = Impacca(a, true) + QByteArray(4, '\0');
        } else {
            if (riga->accesso.size() != 6) Errore(QStringLiteral("The access code is not six digits"));
            out = Impacca(riga->accesso, false);
        }
        out += Impacca(Codice_Inviato(c), false);
        if (!tuvio) out += B(riga->utente2 ? 7 : 0);
        return out;
    });
}

std::optional<QByteArray> Blocco_Codici(const ContestoCodici& c, std::pair<int, int> lunghezze, const QString& nome)
{
    const FormaCodici forma = Attivatori_Di(c.famiglia, c.modello).formaCodici;
    switch (forma) {
    case FormaCodici::Cifre: return DownCodici(c, lunghezze, nome);
    case FormaCodici::Impacca: return DownCodiciLirnu(c, nome);
    case FormaCodici::Testo: break;
    }
    return DownCodiciDorvo(c, nome);
}

std::optional<std::pair<int, int>> Leggi_LunghezzeCodici(const QByteArray& r)
{
    if (r.size() < 18 || !std::isdigit(static_cast<unsigned char>(r.at(3))) ||
        !std::isdigit(static_cast<unsigned char>(r.at(17))))
        return std::nullopt;
    return std::pair<int, int>{r.at(3) - '0', r.at(17) - '0'};
}

std::optional<CodiciLetti> Decodifica_Codici(const ContestoCodici& c, const QByteArray& r, const QString& nome)
{
    return Protetto(nome, [&]() -> std::optional<CodiciLetti> {
        CodiciLetti l;
        l.colonna = Colonna_Codici(c);
        const AttivatoriModello& m = Attivatori_Di(c.famiglia, c.modello);
        if (m.formaCodici == FormaCodici::Cifre) {
            if (r.size() != 62 || !Cifre(Latin1(r))) Errore(QStringLiteral("The codes reply is not 62 digits"));
            const int base = c.installatore ? 4 : 18;
            const int n = r.at(base - 1) - '0';
            if (n > 6) Errore(QStringLiteral("A code length above 6"));
            for (int i = 1; i <= n; ++i) l.accesso += QChar(r.at(base + 2 * i - 1));
            const int inizio = c.installatore ? 32 : 48;
            for (int i = 0; i < 8; ++i) l.codiceImpianto += QChar(r.at(inizio + 2 * i - 1));
            l.utente2 = r.at(1) != '0';
        } else if (m.formaCodici == FormaCodici::Impacca) {
            const bool tuvio = m.codiciEstesi;
            if (r.size() < (tuvio ? 11 : 8)) Errore(QStringLiteral("The codes reply is short"));
            l.accesso = Spacchetta(r, 1, 3, tuvio);
            l.codiceImpianto = Spacchetta(r, tuvio ? 8 : 4, tuvio ? 11 : 7, false);
            // The code goes back into the column of the grade it was sent from, for Lirna too.
            if (!tuvio) l.utente2 = (U(r, 8) & 15) > 0;
        } else {
            if (r.size() < 14) Errore(QStringLiteral("The codes reply is short"));
            l.accesso = Latin1(r.left(6));
            l.codiceImpianto = Latin1(r.mid(6, 8));
        }
        if (l.codiceImpianto.size() != 8 || !Cifre(l.codiceImpianto))
            Errore(QStringLiteral("The installation code of the reply is not eight digits"));
        return l;
    });
}

bool UpCodici_Famiglia(const ContestoCodici& c, const QByteArray& risposta)
{
    const FormaCodici forma = Attivatori_Di(c.famiglia, c.modello).formaCodici;
    const char* nome = forma == FormaCodici::Cifre ? "UpCodici" : forma == FormaCodici::Impacca ? "UpCodiciLirnu" : "UpCodiciDorvo";
    const auto letti = Decodifica_Codici(c, risposta, QString::fromLatin1(nome));
    if (!letti) return false;
    return Protetto(QString::fromLatin1(nome), [&]() -> bool {
        if (letti->codiceImpianto != c.codice)
            Errore(QStringLiteral("The panel holds installation code %1, not %2").arg(letti->codiceImpianto, c.codice));
        const std::optional<QString> cifrato = Cifra_CodiceAccesso(letti->accesso, c.codice, letti->colonna);
        if (!cifrato) Errore(QStringLiteral("The access code cannot be encrypted"));
        Database db(Percorso_Dati(kDbAnagraf));
        Transaction t(db);
        QString sql = QStringLiteral("UPDATE Impianti SET \"%1\" = ?").arg(letti->colonna);
        QVariantList p{*cifrato};
        if (letti->utente2) {
            sql += QStringLiteral(", Utente2 = ?");
            p << int(*letti->utente2);
        }
        p << Valore_Codice(c.codice);
        if (db.execute(sql + QStringLiteral(" WHERE CodiceImp = ?"), p) == 0)
            Errore(QStringLiteral("No registry row for installation %1").arg(c.codice));
        Timbra(db, c.codice, QStringLiteral("UpCodici"));
        t.commit();
        return true;
    });
}

// ---- Kest keys

std::optional<QByteArray> DownChiavi(const QString& codice)
{
    return Protetto(QStringLiteral("DownChiavi"), [&]() -> std::optional<QByteArray> {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        QByteArray out;
        Recordset rs = db.openTable(QStringLiteral("Chiavi"));
        for (int k = 1; k <= 20 && !rs.eof(); ++k, rs.moveNext()) {
            const QVariant s = rs.field(QStringLiteral("Settore"));
            if (!s.isValid() || s.isNull()) {
                out += "00";
                continue;
            }
            const int settore = Byte_Colonna(rs, "Settore");
            if (settore > 9) Errore(QStringLiteral("A key's sector is not one digit"));
            out += (Vero(rs, "Abilitato") ? '8' : '0');
            out += char('0' + settore);
        }
        if (out.size() != 40) Errore(QStringLiteral("The keys table holds fewer than 20 keys"));
        return out;
    });
}

bool UpChiavi(const QString& codice, const QByteArray& r)
{
    return Protetto(QStringLiteral("UpChiavi"), [&]() -> bool {
        if (r.size() != 40 || !Cifre(Latin1(r))) Errore(QStringLiteral("The keys reply is not 40 digits"));
        {
            Database db(Percorso_Impianto(codice));
            Transaction t(db);
            Recordset rs = db.openTable(QStringLiteral("Chiavi"));
            for (int k = 1; k <= 20; ++k, rs.moveNext()) {
                if (rs.eof()) Errore(QStringLiteral("Key %1 has no row").arg(k));
                const int settore = (r.at(2 * k - 1) - '0') & 15;
                rs.edit();
                rs.setField(QStringLiteral("Settore"), settore);
                rs.setField(QStringLiteral("Abilitato"), settore != 0 && ((r.at(2 * k - 2) - '0') & 8) != 0);
                rs.update();
            }
            t.commit();
        }
        Timbra_Chiavi(codice);
        return true;
    });
}

// ---- Dorvo keys

std::optional<QList<QByteArray>> DownChiaviDorvo(const QString& codice)
{
    return Protetto(QStringLiteral("DownChiaviDorvo"), [&]() -> std::optional<QList<QByteArray>> {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        QList<QByteArray> trame;
        int n = 0;
        for (Recordset rs = db.openTable(QStringLiteral("Chiavi"), QStringLiteral("Indice >= 3")); !rs.eof(); rs.moveNext()) {
            const int livello = Byte_Colonna(rs, "Livello");
            if (livello > 7) Errore(QStringLiteral("A key's level is above 7"));
            const QVariant ck = rs.field(QStringLiteral("C\\K"));
            const bool vuoto = !ck.isValid() || ck.isNull();
            // The hold-up bit goes back as stored: the read-back would otherwise clear it on every download.
            const int attributo = 128 * Vero(rs, "Presenza") + 64 * Vero(rs, "Abilitato") +
                                  32 * (!vuoto && ck.toInt() == 0) + 16 * (!vuoto && ck.toInt() == 1) +
                                  8 * Vero(rs, "Antirapina") + livello;
            const QVariant s = rs.field(QStringLiteral("Settore"));
            if (!s.isValid() || s.isNull()) Errore(QStringLiteral("A key's sectors are empty"));
            const qint64 settore = s.toLongLong();
            if (settore < 0 || settore > 0xFFFFFF) Errore(QStringLiteral("A key's sectors are out of range"));
            QByteArray rec;
            rec += B(Byte_Colonna(rs, "Indice"));
            rec += B(attributo);
            rec += B(0);
            rec += B((settore >> 16) & 255);
            rec += B((settore >> 8) & 255);
            rec += B(settore & 255);
            rec += Campo_Nome(rs.text(QStringLiteral("Portatore")), 16);
            if (n % 10 == 0) trame << QByteArray();
            trame.last() += rec;
            ++n;
        }
        return trame;
    });
}

bool UpChiaviDorvo(const QString& codice, const QByteArray& r, bool timbra)
{
    return Protetto(QStringLiteral("UpChiaviDorvo"), [&]() -> bool {
        if (r.size() % kRecordChiaveDorvo)
            Errore(QStringLiteral("The keys reply ends inside a record (%1 bytes)").arg(r.size()));
        {
            Database db(Percorso_Impianto(codice));
            Transaction t(db);
            db.execute(QStringLiteral("DELETE FROM Chiavi WHERE Indice >= 3"));
            for (int i = 0; i < r.size() / kRecordChiaveDorvo; ++i) {
                const QByteArray rec = r.mid(i * kRecordChiaveDorvo, kRecordChiaveDorvo);
                const int a = U(rec, 2);
                const QVariant ck = (a & 32) ? QVariant(0) : (a & 16) ? QVariant(1) : QVariant();
                db.execute(QStringLiteral("INSERT INTO Chiavi (Indice, Presenza, Abilitato, \"C\\K\", Antirapina, Livello, "
                                          "Settore, Portatore) VALUES (?,?,?,?,?,?,?,?)"),
                           {U(rec, 1), int((a & 128) != 0), int((a & 64) != 0), ck, a & 8, a & 7,
                            65536 * U(rec, 4) + 256 * U(rec, 5) + U(rec, 6), Stampabili(rec.mid(6, 16))});
            }
            t.commit();
        }
        if (timbra) Timbra_Chiavi(codice);
        return true;
    });
}

// ---- Lirnu keys

namespace {
// The key rows up to 8 of the model: four where it names none (the Tuvio's keys go by type).
int Chiavi_Lirnu(const QString& modello)
{
    const int righe = Attivatori_Di(Famiglia_Modello(modello), modello).righeChiavi;
    return righe > 0 ? righe : 4;
}
Recordset Righe_Lirnu(Database& db, int n)
{
    return db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE (Indice BETWEEN ? AND 8) OR Indice = 10 "
                                           "ORDER BY Indice, IdRiga"),
                            {9 - n});
}
}  // namespace

std::optional<QByteArray> DownChiaviLirnu(const QString& codice, const QString& modello)
{
    return Protetto(QStringLiteral("DownChiaviLirnu"), [&]() -> std::optional<QByteArray> {
        const int n = Chiavi_Lirnu(modello);
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        Recordset rs = Righe_Lirnu(db, n);
        QByteArray out;
        for (int k = 0; k < n; ++k, rs.moveNext()) {
            if (rs.eof() || rs.field(QStringLiteral("Indice")).toInt() == 10) Errore(QStringLiteral("A key row is missing"));
            out += B(Byte_Colonna(rs, "Settore"));
        }
        if (rs.eof()) Errore(QStringLiteral("The keys-enable row is missing"));
        out += B(Vero(rs, "Abilitato") ? 7 : 0);
        return out;
    });
}

bool UpChiaviLirnu(const QString& codice, const QString& modello, const QByteArray& r)
{
    return Protetto(QStringLiteral("UpChiaviLirnu"), [&]() -> bool {
        const int n = Chiavi_Lirnu(modello);
        if (r.size() < n + 1) Errore(QStringLiteral("The keys reply is short"));
        {
            Database db(Percorso_Impianto(codice));
            Transaction t(db);
            Recordset rs = Righe_Lirnu(db, n);
            QList<qint64> righe;
            for (; !rs.eof(); rs.moveNext()) righe << rs.field(QStringLiteral("IdRiga")).toLongLong();
            if (righe.size() != n + 1) Errore(QStringLiteral("The key rows are not those of the model"));
            for (int k = 0; k < n; ++k)
                db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ? WHERE IdRiga = ?"), {U(r, k + 1) & 7, righe[k]});
            db.execute(QStringLiteral("UPDATE Chiavi SET Abilitato = ? WHERE IdRiga = ?"), {int((U(r, n + 1) & 7) != 0), righe[n]});
            t.commit();
        }
        Timbra_Chiavi(codice);
        return true;
    });
}

// ---- Tuvio keys and readers

namespace {
struct BloccoTuvio {
    bool valido = false;
    bool nomi = false;
    int posti = 0;
    QString where;
};
BloccoTuvio Blocco_Tuvio(int s)
{
    switch (s) {
    case 0: return {true, false, 7, QStringLiteral("Tipo = 5")};
    case 128: return {true, true, 7, QStringLiteral("Tipo = 5")};
    case 64: return {true, false, 8, QStringLiteral("Tipo = 12 AND Indice BETWEEN 1 AND 8")};
    case 192: return {true, true, 8, QStringLiteral("Tipo = 12 AND Indice BETWEEN 1 AND 8")};
    case 65: return {true, false, 8, QStringLiteral("Tipo = 12 AND Indice BETWEEN 9 AND 16")};
    case 193: return {true, true, 8, QStringLiteral("Tipo = 12 AND Indice BETWEEN 9 AND 16")};
    default: return {};
    }
}
Recordset Righe_Tuvio(Database& db, const BloccoTuvio& b)
{
    return db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE %1 ORDER BY Indice, IdRiga").arg(b.where));
}
}  // namespace

std::optional<QByteArray> DownChiaviTuvio(const QString& codice, int selettore)
{
    return Protetto(QStringLiteral("DownChiaviTuvio"), [&]() -> std::optional<QByteArray> {
        QByteArray out(1, B(selettore));
        const BloccoTuvio b = Blocco_Tuvio(selettore);
        if (!b.valido) return out;
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        Recordset rs = Righe_Tuvio(db, b);
        for (int g = 0; g < b.posti && !rs.eof(); ++g, rs.moveNext()) {
            if (b.nomi) {
                out += Campo_Nome(rs.text(QStringLiteral("Portatore")), 8);
            } else {
                out += B(0);
                out += B(Byte_Colonna(rs, "Settore"));
                out += B(selettore == 0 ? 0 : Byte_Colonna(rs, "Stato"));
            }
        }
        if (selettore == 0) out += B(0);
        if (selettore == 128) out += QByteArray(8, ' ');
        return out;
    });
}

bool UpChiaviTuvio(const QString& codice, int selettore, const QByteArray& r)
{
    return Protetto(QStringLiteral("UpChiaviTuvio"), [&]() -> bool {
        const BloccoTuvio b = Blocco_Tuvio(selettore);
        if (b.valido) {
            Database db(Percorso_Impianto(codice));
            Transaction t(db);
            Recordset rs = Righe_Tuvio(db, b);
            struct Riga { qint64 id; int stato; };
            QList<Riga> righe;
            for (int g = 0; g < b.posti && !rs.eof(); ++g, rs.moveNext())
                righe << Riga{rs.field(QStringLiteral("IdRiga")).toLongLong(), rs.field(QStringLiteral("Stato")).toInt()};
            for (int g = 0; g < righe.size(); ++g) {
                if (b.nomi) {
                    if (righe[g].stato == 255) continue;
                    db.execute(QStringLiteral("UPDATE Chiavi SET Portatore = ? WHERE IdRiga = ?"),
                               {Latin1(r.mid(8 * g, 8)), righe[g].id});
                } else {
                    const int p = 3 * g + 1;
                    if (r.size() < p + 2) Errore(QStringLiteral("The states reply ends inside a record"));
                    const int stato = U(r, p + 2);
                    db.execute(QStringLiteral("UPDATE Chiavi SET Stato = ?, Settore = ? WHERE IdRiga = ?"),
                               {stato, stato == 255 ? 0 : U(r, p + 1), righe[g].id});
                }
            }
            t.commit();
        }
        Timbra_Chiavi(codice);
        return true;
    });
}
