#pragma once
// The zone and output records of the `Lirnu` and `Tuvio` programming windows and their coding: what each
// field and bit means in the three variants (model "Tuvio"; another model with a known firmware version; one
// without), the type texts and the type lists' order. Grid, editor and save all go through these, so a record
// shows the same text wherever it appears.

#include "families/ZoneUscite.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

enum class VarianteLirnu { Tuvio, VersioneNota, SenzaVersione };

VarianteLirnu Variante_Lirnu(const QString& strTipoCentrale, int intVersioneNota);

// Zone attribute bits (meaningful for type code 0 only).
constexpr quint8 ATTR_RITARDATA = 1;
constexpr quint8 ATTR_ULTIMA_USCITA = 2;
constexpr quint8 ATTR_CHIME = 4;
// Output attribute bits.
constexpr quint8 ATTR_NH = 1;
constexpr quint8 ATTR_SABOFF = 2;
constexpr quint8 ATTR_INCENDIO = 4;
// Output type word.
constexpr qint16 TIPO_CODICE_L = 15;
constexpr qint16 TIPO_CODICE_T = 31;
constexpr qint16 TIPO_SETTORE_1 = 16;
constexpr qint16 TIPO_SETTORE_2 = 32;
constexpr qint16 TIPO_SETTORE_3 = 64;
constexpr qint16 TIPO_SETTORI_L = TIPO_SETTORE_1 | TIPO_SETTORE_2 | TIPO_SETTORE_3;
constexpr qint16 TIPO_AND = 128;

// A column's text left-aligned into the 16-character name field (Null gives 16 blanks, longer text is cut).
QString Descrizione_16(const QVariant& colonna);

// --- zones
// The type text of a zone; `lista` picks the type list's wording (the `Lirnu` grid words codes 3 and 4
// apart). `centrale`: code 7 has a text on the "Tuvio" central unit only.
QString Testo_TipoZona(qint16 codice, VarianteLirnu v, bool lista = false, bool centrale = true);
// The type list's items: on `Lirnu` the index is the code; on "Tuvio" items 0..5 stand for 0, 2, 3, 4, 5, 7.
// -1 when the code has no item.
int Voce_TipoZona(qint16 codice, VarianteLirnu v);
qint16 Codice_VoceZona(int voce, VarianteLirnu v);
// Only type 0, and 7 on the "Tuvio" central unit, take a sector choice; the others belong to all sectors.
bool Zona_ConSettori(qint16 codice, VarianteLirnu v, bool centrale);
// The mask the central-unit load gives a zone: the stored one when it takes a choice, else all sectors.
qint32 Settori_ZonaCentrale(qint16 codice, qint32 settori, VarianteLirnu v);

// --- outputs
qint16 Codice_Uscita(qint16 tipo, VarianteLirnu v);
// The output follows its sectors: code 8 (`Lirnu`) or 13 ("Tuvio"), and code 0 except on the central
// unit's first output. Never without a known firmware version on `Lirnu`.
bool Uscita_ConSettori(const UscitaRec& u, VarianteLirnu v, bool centrale);
// The operator picked type `codice`: the bare code, then all sectors for a sector-driven type.
void Scegli_TipoUscita(UscitaRec& u, qint16 codice, VarianteLirnu v, bool centrale);
// What a save stores: a `Lirnu` word of code 0 or 8 without any sector bit gets all three (known firmware).
qint16 Tipo_Completato(qint16 tipo, VarianteLirnu v);
// The grid's type text in variant `v`; the central unit's first output always reads as text 376.
QString Testo_TipoUscita(const UscitaRec& u, bool centrale, VarianteLirnu v);
// The grid's attribute text: 546 or 633 for ATTR_NH; on an output numbered "1" then "/" 280 and "/" 354
// for its bits.
QString Testo_AttributiUscitaLirnu(const UscitaRec& u);

// The zone grid's row: label, type, sectors (the variant's: eight of a Tuvio, three else), name, attributes
// (the attributes of type 0 only). `bus`: the bus page's labels ("UR1-01", "DK1-A1", ...) and its value-8 bit;
// the central unit shows the bare number.
QStringList Riga_ZonaLirnu(const ZonaRec& z, VarianteLirnu v, bool bus);
