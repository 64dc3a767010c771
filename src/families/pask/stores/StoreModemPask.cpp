// Communicator rows of the wireless store: `Modem`, `NumTel`, `MsgSms`, the receiver codes of `Zone`, and the
// per-event tables of the communicator block.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/ModemPask.h"
#include "families/pask/stores/StorePask.h"

#include "common/Impostazioni.h"
#include "families/Famiglia.h"
#include "registry/CodiciAccesso.h"
#include "storage/TipoModem.h"

using namespace pask;

namespace {

const QString kColonnaPin = QStringLiteral("PinCode");
// The access-code cipher binds a value to one of its own columns; the PIN takes the remote-service one.
const QString kCifraPin = QStringLiteral("TeleSorvegl");

// A number of the `Modem` row: an empty column (the model's row leaves most of them empty) keeps the record's
// default, so a setting never written is not a failure that drops the others.
void numero(const Recordset& rs, const QString& colonna, qint16& campo)
{
    if (!rs.field(colonna).isNull()) campo = Int16(rs, colonna.toLatin1().constData());
}
void numero(const Recordset& rs, const char* colonna, qint16& campo) { numero(rs, QString::fromLatin1(colonna), campo); }

struct CampoModem {
    const char* colonna;
    qint16 PaskModemRec::*campo;
};
// The numbers of the record that have one column each, in record order.
constexpr CampoModem kCampiModem[] = {
    {"NetCountry", &PaskModemRec::NetCountry},       {"NetPSTN", &PaskModemRec::NetPSTN},
    {"NetGSM", &PaskModemRec::NetGSM},               {"NetMode", &PaskModemRec::NetMode},
    {"OutCallFirst", &PaskModemRec::OutCallFirst},   {"IncCallPSTN", &PaskModemRec::IncCallPSTN},
    {"IncCallGSM", &PaskModemRec::IncCallGSM},       {"IncCallRingPSTN", &PaskModemRec::IncCallRingPSTN},
    {"IncCallRingGSM", &PaskModemRec::IncCallRingGSM}, {"ToneCheck", &PaskModemRec::ToneCheck},
    {"AnswerCheck", &PaskModemRec::AnswerCheck},     {"DialMode", &PaskModemRec::DialMode},
    {"DialWait", &PaskModemRec::DialWait},           {"DialDelay", &PaskModemRec::DialDelay},
    {"PabxOn", &PaskModemRec::PabxOn},               {"TestLineMode", &PaskModemRec::TestLineMode},
    {"TestCallMode", &PaskModemRec::TestCallMode},   {"TestCallHour", &PaskModemRec::TestCallHour},
    {"TestCallLoop", &PaskModemRec::TestCallLoop},   {"CallBack", &PaskModemRec::CallBack},
    {"CallByState", &PaskModemRec::CallByState},     {"BackupVettore", &PaskModemRec::BackupVettore},
    {"BackupTeleS", &PaskModemRec::BackupTeleS},     {"SaltoSegreteria", &PaskModemRec::SaltoSegreteria},
    {"Protocollo", &PaskModemRec::Protocollo},
};

QString colonnaTestCall(int i) { return QStringLiteral("TestCallPhone%1").arg(i + 1); }
QString colonnaCanale(int i) { return QStringLiteral("Canale%1").arg(i + 1); }
QString colonnaCesa(int k) { return QStringLiteral("Cesa%1").arg(k + 1, 2, 10, QChar('0')); }
QString colonnaEvento(int slot) { return QStringLiteral("AlertEvent%1").arg(Colonna_EventoTelefono(slot), 2, 10, QChar('0')); }

// Programs of an input that reports to a receiver.
constexpr qint16 kProgrammiConCodice[] = {1, 2, 9, 14, 12, 11, 10, 16};

// The PIN as the `Modem` row keeps it (encrypted; nothing to write for a Pask). False when it cannot be
// encrypted: the reason is logged, and the PIN is never written in clear.
bool pinDaScrivere(const PaskModemRec& m, const QString& codice, int famiglia, std::optional<QString>& pin)
{
    pin.reset();
    if (famiglia != famPasq) return true;
    pin = Cifra_CodiceAccesso(m.Pincode, codice, kCifraPin);
    return pin.has_value();
}

// False without a `Modem` row (nothing written).
bool modemEditDb(Database& db, const PaskModemRec& m, const std::optional<QString>& pin)
{
    Recordset rs = Righe(db, "Modem");
    if (rs.eof()) return false;
    rs.edit();
    for (const CampoModem& c : kCampiModem) Imposta(rs, c.colonna, m.*c.campo);
    Imposta(rs, "PabxPrefix", m.PabxPrefix);
    Imposta(rs, "CodiceAbbonato", m.CodiceAbbonato);
    for (int i = 0; i < 9; ++i) rs.setField(colonnaTestCall(i), m.TestCallPhone[i]);
    for (int i = 0; i < 9; ++i) rs.setField(colonnaCanale(i), m.Canale[i]);
    for (int k = 0; k < 50; ++k) rs.setField(colonnaCesa(k), m.Cesa[k]);
    if (pin) rs.setField(kColonnaPin, *pin);
    rs.update();
    return true;
}

void phoneSaveImageDb(Database& db, const PaskImmaginiModem& img)
{
    const auto& tel = img.aPaskPhone;
    int i = 0;
    for (Recordset rs = Righe(db, "NumTel"); !rs.eof() && i < 8; rs.moveNext(), ++i) {
        rs.edit();
        Imposta(rs, "NumeroTelefono", tel[i].NumeroTelefono);
        Imposta(rs, "AlertMode", tel[i].AlertMode);
        for (int s = 0; s < kEventiTelefono; ++s) rs.setField(colonnaEvento(s), tel[i].AlertEvent[s]);
        rs.update();
    }
}

// The first `quanti` listed inputs (at most the list).
void inputSaveCodiciDb(Database& db, const PaskImmaginiModem& img, int quanti)
{
    const QList<PaskInputRec>& lista = img.aPaskInputCodici;
    for (int i = 0; i < std::min<int>(quanti, lista.size()); ++i) {
        const PaskInputRec& r = lista[i];
        db.execute("UPDATE Zone SET Codici = ? WHERE Seriale = ? AND Nodo = ? AND InpIndex = ?", {r.Codici, r.Seriale, r.Nodo, r.InpIndex});
    }
}

}  // namespace

PaskModemRec PaskModemNew()
{
    PaskModemRec r;
    r.DialWait = 3;
    r.BackupVettore = 1;
    r.SaltoSegreteria = 1;
    return r;
}

PaskSmsRec PaskSmsNew() { return {}; }

int Numero_SmsPask(int famiglia)
{
    return famiglia >= 0 && famiglia < int(aNumSms.size()) ? aNumSms[famiglia] : 0;
}

int Colonna_EventoTelefono(int slot)
{
    static constexpr std::array<int, kEventiTelefono> kColonne{1,  3,  5,  4,  6,  7,  8,  9,  10, 11, 12, 18, 19, 20, 23,
                                                               24, 25, 21, 29, 2,  22, 26, 27, 28, 13, 14, 15, 16, 17};
    return kColonne.at(slot);
}

std::optional<PaskModemRec> PaskDbModemGet(const QString& codice, int famiglia)
{
    PaskModemRec r = PaskModemNew();
    const bool ok = Esegui("PaskDbModemGet", codice, false, [&](Database& db) {
        const Recordset rs = Righe(db, "Modem");
        if (rs.eof()) Fallisci(3021, QStringLiteral("Modem has no row"));
        for (const CampoModem& c : kCampiModem) numero(rs, c.colonna, r.*c.campo);
        Testo(rs, "PabxPrefix", r.PabxPrefix);
        Testo(rs, "CodiceAbbonato", r.CodiceAbbonato);
        for (int i = 0; i < 9; ++i) numero(rs, colonnaTestCall(i), r.TestCallPhone[i]);
        for (int i = 0; i < 9; ++i) numero(rs, colonnaCanale(i), r.Canale[i]);
        for (int k = 0; k < 50; ++k) numero(rs, colonnaCesa(k), r.Cesa[k]);
        if (famiglia == famPasq) {
            QString memorizzato;
            Testo(rs, "PinCode", memorizzato);
            const std::optional<QString> pin = Decifra_CodiceAccesso(memorizzato, codice, kCifraPin);
            if (!pin) Fallisci(3000, QStringLiteral("The stored SIM PIN cannot be read"));
            r.Pincode = *pin;
        }
    });
    if (!ok) return std::nullopt;
    return r;
}

bool PaskDbModemEdit(const QString& codice, const PaskModemRec& m, int famiglia)
{
    std::optional<QString> pin;
    if (!pinDaScrivere(m, codice, famiglia, pin)) return false;
    bool scritto = false;
    const bool ok = Esegui("PaskDbModemEdit", codice, true, [&](Database& db) { scritto = modemEditDb(db, m, pin); });
    return ok && scritto;
}

bool PaskDbModemSaveAll(const QString& codice, const PaskImmaginiModem& img, const PaskModemRec& m, qint16 codiciIngressi,
                        int famiglia)
{
    std::optional<QString> pin;
    if (!pinDaScrivere(m, codice, famiglia, pin)) return false;
    return Esegui("PaskDbModemSaveAll", codice, true, [&](Database& db) {
        SmsSaveImageDb(db, img, famiglia);
        phoneSaveImageDb(db, img);
        if (!modemEditDb(db, m, pin)) Fallisci(3021, QStringLiteral("Modem has no row"));
        inputSaveCodiciDb(db, img, codiciIngressi);
    });
}

std::optional<qint16> PaskDbPhoneGetImage(const QString& codice, PaskImmaginiModem& img)
{
    auto& tel = img.aPaskPhone;
    for (int i = 0; i < 8; ++i) tel[i] = PaskPhoneRec{};
    qint16 n = 0;
    const bool ok = Esegui("PaskDbPhoneGetImage", codice, false, [&](Database& db) {
        for (Recordset rs = Righe(db, "NumTel"); !rs.eof() && n < 8; rs.moveNext(), ++n) {
            PaskPhoneRec& t = tel[n];
            Testo(rs, "NumeroTelefono", t.NumeroTelefono);
            numero(rs, "AlertMode", t.AlertMode);
            for (int s = 0; s < kEventiTelefono; ++s) numero(rs, colonnaEvento(s), t.AlertEvent[s]);
        }
    });
    if (!ok) return std::nullopt;
    return n;
}

bool PaskDbPhoneSaveImage(const QString& codice, const PaskImmaginiModem& img)
{
    return Esegui("PaskDbPhoneSaveImage", codice, true, [&img](Database& db) { phoneSaveImageDb(db, img); });
}

void PaskSmsClearImage(PaskImmaginiModem& img, int famiglia)
{
    auto& sms = img.aPaskSms;
    for (int i = 0; i < Numero_SmsPask(famiglia) && i < int(sms.size()); ++i) sms[i] = PaskSmsNew();
}

void PaskModemInitTables(PaskImmaginiModem& im, int famiglia)
{
    struct Predefinito {
        int evento;
        qint16 a, b;
    };
    static constexpr Predefinito kPredefiniti[] = {
        {0, 1, 0},     {1, 1, 0},     {2, 1, 0},     {3, 1, 0},     {4, 2, 255},   {5, 3, 1},     {6, 3, 1},
        {7, 5, 3},     {8, 4, 2},     {9, 6, 255},   {10, 6, 255},  {11, 7, 255},  {12, 255, 4},  {13, 255, 5},
        {14, 255, 6},  {15, 255, 7},  {16, 255, 8},  {17, 255, 9},  {18, 255, 10}, {19, 255, 11}, {20, 255, 12},
        {21, 255, 13}, {24, 8, 14},   {25, 9, 16},   {26, 10, 17},  {27, 3, 255},  {28, 3, 18},   {29, 3, 18},
        {32, 255, 15}, {33, 18, 255},
    };
    std::fill_n(im.aPaskEventoA.begin(), 50, kNessunCodice);
    std::fill_n(im.aPaskEventoB.begin(), 50, kNessunCodice);
    for (const Predefinito& p : kPredefiniti) {
        im.aPaskEventoA[p.evento] = p.a;
        im.aPaskEventoB[p.evento] = p.b;
    }
    PaskSmsClearImage(im, famiglia);
}

namespace pask {

qint16 SmsGetImageDb(Database& db, PaskImmaginiModem& img, int famiglia)
{
    PaskSmsClearImage(img, famiglia);
    auto& sms = img.aPaskSms;
    const int usati = Numero_SmsPask(famiglia);
    qint16 n = 0;
    for (Recordset rs = Righe(db, "MsgSms"); !rs.eof() && n < usati; rs.moveNext(), ++n) {
        sms[n].Indice = Int16(rs, "Indice");
        sms[n].Codice = Int16(rs, "Codice");
        Testo(rs, "Testo", sms[n].Testo);
    }
    return n;
}

void SmsSaveImageDb(Database& db, const PaskImmaginiModem& img, int famiglia)
{
    const auto& sms = img.aPaskSms;
    const int usati = Numero_SmsPask(famiglia);
    QList<qint64> chiavi;  // the rows in table order, for the entries that carry no kind
    const QString chiave = db.keyColumn(QStringLiteral("MsgSms"));
    for (Recordset rs = Righe(db, "MsgSms"); !rs.eof(); rs.moveNext()) chiavi << rs.field(chiave).toLongLong();
    for (int i = 0; i < usati; ++i) {
        int scritte = 0;
        if (sms[i].Codice != 0)
            scritte = db.execute("UPDATE MsgSms SET Testo = ? WHERE Codice = ?", {sms[i].Testo, sms[i].Codice});
        else if (i < chiavi.size())
            scritte = db.execute(QStringLiteral("UPDATE MsgSms SET Testo = ? WHERE %1 = ?").arg(chiave), {sms[i].Testo, chiavi[i]});
        if (scritte == 0) Fallisci(3021, QStringLiteral("No SMS row for text %1").arg(i + 1));
    }
}

}  // namespace pask

std::optional<qint16> PaskDbSmsGetImage(const QString& codice, PaskImmaginiModem& img, int famiglia)
{
    qint16 n = 0;
    PaskSmsClearImage(img, famiglia);
    const bool ok = Esegui("PaskDbSmsGetImage", codice, false, [&](Database& db) { n = SmsGetImageDb(db, img, famiglia); });
    if (!ok) return std::nullopt;
    return n;
}

bool PaskDbSmsSaveImage(const QString& codice, const PaskImmaginiModem& img, int famiglia)
{
    return Esegui("PaskDbSmsSaveImage", codice, true, [&img, famiglia](Database& db) { SmsSaveImageDb(db, img, famiglia); });
}

std::optional<qint16> PaskDbInputGetCodici(const QString& codice, PaskImmaginiModem& img)
{
    QList<PaskInputRec>& lista = img.aPaskInputCodici;
    lista = {PaskInputNew()};
    lista[0].Codici = -1;
    qint16 n = 0;
    QString filtro = QStringLiteral("InpProg IN (");
    QVariantList parametri;
    for (qint16 p : kProgrammiConCodice) {
        filtro += parametri.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        parametri << p;
    }
    filtro += ')';
    const bool ok = Esegui("PaskDbInputGetCodici", codice, false, [&](Database& db) {
        for (Recordset rs = Righe(db, "Zone", filtro, parametri); !rs.eof(); rs.moveNext()) {
            PaskInputRec r = PaskInputNew();
            r.Seriale = Int16(rs, "Seriale");
            r.Nodo = Int16(rs, "Nodo");
            r.DevClass = Int16(rs, "DevClass");
            r.DevType = Int16(rs, "DevType");
            r.InpType = Int16(rs, "InpType");
            r.AuxType = Int16(rs, "AuxType");
            r.InpIndex = Int16(rs, "InpIndex");
            Testo(rs, "InpCode", r.InpCode);
            Testo(rs, "InpDesc", r.InpDesc);
            r.InpProg = Int16(rs, "InpProg");
            r.AuxParam = Int16(rs, "AuxParam");
            r.Codici = Int16(rs, "Codici");
            if (n == 0) lista.clear();
            lista << r;
            ++n;
        }
    });
    if (!ok) return std::nullopt;
    return n;
}

bool PaskDbInputSaveCodici(const QString& codice, const PaskImmaginiModem& img, qint16 n)
{
    if (std::min<int>(n, img.aPaskInputCodici.size()) <= 0) return false;
    return Esegui("PaskDbInputSaveCodici", codice, true, [&](Database& db) { inputSaveCodiciDb(db, img, n); });
}

QString PaskGetModemType(const QString& config) { return Tipo_Modem(config); }

std::optional<std::pair<QVariant, QVariant>> PaskDbModemGetStamps(const char* nome, const QString& codice, const char* su,
                                                                  const char* giu)
{
    std::pair<QVariant, QVariant> timbri;
    const bool ok = EseguiAnagrafe(nome, false, [&](Database& db) {
        const Recordset rs = Righe(db, "Impianti", QStringLiteral("CodiceImp = ?"), {codice.toLongLong()});
        if (rs.eof()) Fallisci(3021, QStringLiteral("no registry row for %1").arg(codice));
        timbri = {rs.field(QLatin1String(su)), rs.field(QLatin1String(giu))};
    });
    if (!ok) return std::nullopt;
    return timbri;
}
