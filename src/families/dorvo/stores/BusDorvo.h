#pragma once
// The bus layout of a Dorvo installation as its database records it: the objects of the serial lines 1 to 3
// (concentrators, keypads, inserters, partialisers), their bus address text, and adding or removing one
// object with its rows and the device counters, each in one transaction.

#include <QString>

// Kinds of bus object, in the order of the dialog's options; each owns a range of node numbers on a line.
enum TipoOggettoBus { busConcentratore = 0, busTastiera = 1, busInseritore = 2, busParzializzatore = 3 };
// First node number of a kind (0, 16, 24, 32) and how many numbers it owns (16, 8, 8, 4).
int Base_TipoBus(int tipo);
int Ampiezza_TipoBus(int tipo);
// The kind that owns a node number (0..35); -1 past the bus.
int Tipo_NodoBus(int nodo);
// The three-character address of a node: the line and the node's index within its kind ("203" for keypad
// node 19 on line 2).
QString Indirizzo_Bus(int linea, int nodo);
// The objects of a kind one line takes: concentrators 7 ("Dorvmini") or 11, keypads 8, inserters 8,
// partialisers 4.
int Limite_LineaBus(int tipo, const QString& modello);

struct OggettoBus {
    int tipo = busConcentratore;
    int linea = 0;
    int nodo = 0;
    int ingressi = 0;  // concentrators: 4 or 8 (outputs 3 or 6)
};

// Reads a typed address for a kind: line 1..`numSeriali`, then the number within the kind (concentrators up
// to 06 on "Dorvmini", 10 otherwise). `testo` is the dictionary id of the refusal (531 line, 431 number).
struct IndirizzoBus {
    bool ok = false;
    int testo = 0;
    int linea = 0;
    int nodo = 0;
};
IndirizzoBus Valida_IndirizzoBus(const QString& indirizzo, int tipo, const QString& modello, int numSeriali);

enum class EsitoBus { Fatto, LineaPiena, Presente, Assente, Errore };
// Adds the object: its Nodo_IO row, its zones and outputs (concentrator) or the row of its kind. Refused
// when its line already holds the limit of its kind, or the node is there. Then the counters of the first
// Configurazione row and of the line's row are counted again from Nodo_IO. One transaction; the
// configuration checksum is recomputed after it. A database error (logged `procedura`) writes nothing.
EsitoBus Aggiungi_OggettoBus(const QString& codice, const QString& modello, const OggettoBus& o,
                             const QString& procedura);
// Removes the object at that line and node with the same rows; refused when the node is not there.
EsitoBus Rimuovi_OggettoBus(const QString& codice, const OggettoBus& o, const QString& procedura);
