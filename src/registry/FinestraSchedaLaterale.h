#pragma once
// The side records of an installation (service agenda, sold articles, contact sheet): one frame and one
// editing road for the three windows. Each shows its installation's code, model, customer and installation
// date, a list of rows, an edit row below it and the buttons New, Save, Cancel, Delete and Exit; every save
// and deletion is written to the operations log; the print menu prints the list or the row on show.
//
// A row is found again by its key (`IdRiga`), which rides with the list's row: Save and Delete act on the
// row chosen even where rows tie in the list's order. Choosing a row always edits that row; New adds one.
//
// A window supplies its table (how to read, write and delete a row), its fields and its printed bodies.

#include "registry/MenuImpianto.h"

#include <QLineEdit>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <vector>

class QPushButton;
class VistaElenco;
namespace platform::printer { class PrintDocument; }

// A save refused for a reason the operator can mend: `testo` is the dictionary text that says it.
struct RigaRifiutata : std::runtime_error {
    RigaRifiutata(int testo, const QString& perche) : std::runtime_error(perche.toStdString()), testo(testo) {}
    int testo;
};

class FinestraSchedaLaterale : public FinestraImpianto {
    Q_OBJECT
protected:
    QString Controllo_Uscita() const override { return QStringLiteral("CmdEsci"); }
public:
    // What tells the three windows apart besides their hooks.
    struct Profilo {
        const char* nome;           // the window's registry name, also the prefix of its error-log lines
        const char* ricarica;       // the name of its list's reload in the error log
        int titolo;                 // caption and object of the log entries
        const char* voce;           // its own installation-menu entry (checked, does nothing)
        int colonnaChiave;          // a row whose cell here is empty cannot be chosen
        const char* didascaliaData; // the captions of today's date and of the clock
        const char* didascaliaOra;
        int beepFallito;            // beeps of a save that failed (Suona_Beep's argument)
        bool annullaScrive139;      // Cancel shows text 139 (else it leaves the status line)
        bool annullaRicarica;       // Cancel reads the list again
    };
    // One list row as read: its cells, its key, and what else the window keeps of it.
    struct RigaLetta {
        QStringList celle;
        qint64 chiave = 0;
        QVariant extra;
    };

    void Form_Activate() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* LblCentrale;
    QLabel* LblNome;
    QLabel* LblData;
    VistaElenco* Grid1;
    QWidget* Panel3D;
    QPushButton* CmdNuovo;
    QPushButton* CmdSalva;
    QPushButton* CmdAnnulla;
    QPushButton* CmdCancella;
    QPushButton* CmdEsci;
    QLabel* LblDataAt;
    QAction* MnuStampaE;
    QAction* MnuStampaP;

    void CmdNuovo_Click();
    void CmdSalva_Click();
    void CmdAnnulla_Click();
    void CmdCancella_Click();
    void CmdEsci_Click();
    void MnuStampaE_Click();
    void MnuStampaP_Click();

protected:
    FinestraSchedaLaterale(const Profilo& profilo);
    // The window's load, run at the end of the derived constructor once its controls exist: the frame, the
    // captions, the browsing state, the installation date and the list.
    void Form_Load();

    // The edit row: its widgets, in the list's column order, go into Panel3D; a box is read by its column's
    // heading (`didascalia`, a dictionary text), which captions it on the screen.
    void Aggiungi_Campo(QWidget* campo, int larghezza, int didascalia = 0);
    // The list's headings and centred columns.
    virtual void Imposta_Griglia() = 0;
    // Every row in the list's order (ties broken by the key, so the order is the same at every read); throws
    // on a database failure, with the rows read so far in `righe`.
    virtual void Leggi_Righe(std::vector<RigaLetta>& righe) = 0;
    // A chosen row into the edit fields.
    virtual void Mostra_Riga(const RigaLetta& riga) = 0;
    virtual void Svuota_Campi() = 0;
    // The field that must not be empty for a save (and for the printout of the row on show).
    virtual QLineEdit* Campo_Chiave() const = 0;
    // The field the focus goes to when a row is chosen or New pressed.
    virtual QWidget* Primo_Campo() const = 0;
    // New: the fields a new row starts with.
    virtual void Campi_Nuovi() {}
    // Stores the fields as the row `chiave` or, without a key, as a new row: one write, which throws and
    // stores nothing when a value cannot be taken.
    virtual void Scrivi_Riga(std::optional<qint64> chiave) = 0;
    // Deletes row `chiave`; throws when it is no longer there.
    virtual void Elimina_Riga(qint64 chiave) = 0;
    // The third line of the delete question.
    virtual QString Testo_Conferma() const { return Campo_Chiave()->text(); }
    // The printed bodies; `Titolo_Stampa` is printed under the page header, which tops the first page only.
    virtual void Corpo_Elenco(platform::printer::PrintDocument& doc) = 0;
    virtual void Corpo_Scheda(platform::printer::PrintDocument& doc) = 0;
    virtual void Titolo_Stampa(platform::printer::PrintDocument& doc) { (void)doc; }
    // The printout of the row on show goes on without the address when the registry cannot be read.
    virtual bool Scheda_Tollerante() const { return false; }

    void MenuImpianto_Click(const QString& matrice, int indice) override;

    QString Procedura(const char* evento) const;
    const Profilo& profilo() const { return profilo_; }

    bool booModifica = true;  // Save writes over the chosen row (else it adds a row)

private:
    void DipVar();
    // In a handler: the operator's level is `massimo` or lower, else four beeps and text 456.
    bool Consenti_Livello(int massimo);
    void Grid1_Click(int riga);
    void Stato_Riposo(bool nuovoPerLivello);
    void Stampa(bool scheda);

    Profilo profilo_;
    class QHBoxLayout* campi_;
    std::vector<RigaLetta> righe_;
    std::optional<qint64> chiaveScelta_;
};

// The helpers of the three windows' rows and printouts.
namespace schede {
// A date cell or printed date of a stored value ("" when empty).
QString Data(const QVariant& valore, const char* formato);
// A label line of the printouts: the label from column 1, ":" at 21, the value at 23.
void Riga_Etichetta(platform::printer::PrintDocument& doc, int etichetta, const QString& valore);
// A long value: more than 50 characters print 50, then characters 51 to 124 on the next line at column 23;
// a shorter one prints trimmed.
void Riga_Lunga(platform::printer::PrintDocument& doc, int etichetta, const QString& valore);
// Characters other than digits typed into a date box become "-" (the blank and control keys pass).
void Filtra_Data(QLineEdit* casella);
}  // namespace schede
