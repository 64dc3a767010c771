#pragma once
// Operators: the table Operator of Anagraf.mdb, the shared state of the subsystem, the reversible text coding
// of the backup-set list, and the start-up steps on the operator table.

#include <QString>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QListWidget;

struct OperatoriStato {
    QString strCodiceLogin;          // the code typed at log-in; AbilMain leaves the operator's stored form
    bool booInstallatore = true;     // the logged-in operator's level is below 5
    // Codes of the Dorvo installations in ascending order, eight digits each, and one blank element after
    // them: element i owns slot i of every operator's ListaCentrali and ListaSettori.
    QStringList aCentraliDorvo{QString()};
    // Exchanged by the operator list, the operator card and its dialogs, and the per-operator lists window.
    QString strIdOperatore;          // number (as text) of the operator whose card opens next; "" for a new one
    QString strTipoElenco;           // mode of the per-operator lists: "1" tested, "2" installed, "3" visits done, "4" pending
    bool booCodiceAccettato = false; // the code dialog accepted a code that the card has not saved yet
    qint16 intLivelloScelto = 0;     // level handed to the level chooser and handed back
    QString strLivelloScelto;        // text of the chosen level; "" after Cancel
    void reset() { *this = OperatoriStato(); }
};
OperatoriStato& Operatori();

// Number of Dorvo installations (the elements of aCentraliDorvo before the blank one).
int Numero_CentraliDorvo();

// The reversible character shift of the backup-set list: each character's Windows-1252 code moved by a fixed
// amount. Throws platform::PlatformError (5) for a character the shift would move out of 0..255.
QString Codifica_Testo(const QString& testo);
QString Decodifica_Testo(const QString& testo);
constexpr int kSpostamentoTesto = 23;

// Slot i (from 0) of a ListaCentrali or ListaSettori text: its 8 characters ("" past the end).
QString Slot_Lista(const QString& lista, int i);

// Start-up: adds the list columns to an older operator table; a table with them is not touched.
void Crea_CampiOperatori();

// List boxes of the operator card: the Dorvo installations, selected where the list assigns them, or all.
void Riempi_CentraliOperatore(QListWidget* lista, const QString& listaCentrali);
void Riempi_CentraliTutte(QListWidget* lista);

// Whether the operator table holds an operator (the placeholder row ID -1 does not count). False also when it
// cannot be read (the error is logged), so *letto tells the two apart.
bool Esiste_Operatore(bool* letto = nullptr);
// Every operator (not the placeholder row -1) with their number and name, in the order they were stored.
// Throws platform::PlatformError on a failure (also for an operator without a name), after the operators
// read so far.
void Leggi_NomiOperatori(const std::function<void(qint64 id, const QString& nome)>& operatore);
// An operator's row as the operator card shows and saves it (texts as stored).
struct SchedaOperatore {
    QString id, nome, login, indirizzo, telefono, livello;
    bool abilitato = false, centraleAss = false;
    QString listaCentrali, listaSettori;
};
// The first row of operator `id` (bound as given); nothing when there is none. Throws.
std::optional<SchedaOperatore> Leggi_Operatore(const QString& id);
// Saves the card over the first row of operator `id`, or as a new row when there is none, with number
// `numero`, in one transaction. Its sector list is `settori(nuovo)`, which is returned. Throws, storing
// nothing.
QString Salva_Operatore(const QString& id, qint64 numero, const SchedaOperatore& scheda,
                        const std::function<QString(bool nuovo)>& settori);
// The operator list's rows (not the placeholder row -1) by name: number, name, address, telephone, level, "X"
// when enabled, `si` or `no` for an assigned central unit. A row that cannot be read whole is logged and keeps
// its cells read so far, the others empty. Throws when the table cannot be read.
std::vector<QStringList> Righe_ElencoOperatori(const QString& si, const QString& no);
// The name and central-unit list of the first row of operator `id` (bound as given); nothing when there is
// none. Throws.
struct CentraliOperatore {
    QString nome, listaCentrali;
};
std::optional<CentraliOperatore> Leggi_CentraliOperatore(const QString& id);
// The numbers in use by operators (not the placeholder row -1, not a row without a number). Throws.
QList<qint64> Numeri_Operatori();
// Whether an operator other than number `numero` has `codice` as their code (checked against every stored
// form). Throws.
bool Codice_DiAltroOperatore(const QString& codice, qint64 numero);
// Deletes operator `numero`: their rows of the operator table, then their entries of the operations log.
// Throws, leaving the log as it was when the operator rows could not go.
void Elimina_Operatore(qint64 numero);
// The sector count of installation `codice`'s central unit (its first `Centrale` row), held to 0..24. Throws.
qint16 Massimo_Settori(const QString& codice);

// Stores the first operator of a new registry: number 0, level 1, enabled, every Dorvo installation with all
// sectors, the code as its stored form. False when it could not be stored (logged).
// `errore` (when given) gets the number of a failure (platform::db::errors::kDiskFull for a full disk), 0 when
// an operator exists already or it was stored.
bool Crea_PrimoOperatore(const QString& nome, const QString& codice, int* errore = nullptr);
