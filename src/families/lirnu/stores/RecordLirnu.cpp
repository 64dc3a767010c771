/*
 * Turns the numeric type, sector and attribute fields of zone and output records into display
 * text, and turns list choices back into codes. Variante_Lirnu picks the variant, which the type
 * and sector functions then take as an argument to choose their tables and masks. On the output
 * side Codice_Uscita reduces the type word to its code, Uscita_ConSettori decides from that code,
 * and Scegli_TipoUscita relies on the decision. No state is kept between calls, and only
 * Scegli_TipoUscita changes the record it is given.
 */
#include "families/lirnu/stores/RecordLirnu.h"

#include "common/Dizionario.h"
#include "shell/Settori.h"
#include "shell/Vocabolario.h"

#include <iterator>

namespace {

QString TRecord(int n) { return n > 0 ? Leggi_Dizionario(n).trimmed() : QString(); }

// Tuvio's list items stand for these codes.
constexpr qint16 kVociZonaTuvio[] = {0, 2, 3, 4, 5, 7};

}  // namespace

VarianteLirnu Variante_Lirnu(const QString& strTipoCentrale, int intVersioneNota)
{
    if (strTipoCentrale == QLatin1String("Tuvio")) return VarianteLirnu::Tuvio;
    return intVersioneNota == 1 ? VarianteLirnu::VersioneNota : VarianteLirnu::SenzaVersione;
}

QString Descrizione_16(const QVariant& colonna)
{
    const QString t = colonna.isNull() ? QString() : colonna.toString();
    return t.left(16).leftJustified(16, QLatin1Char(' '));
}

QString Testo_TipoZona(qint16 codice, VarianteLirnu v, bool lista, bool centrale)
{
    if (v == VarianteLirnu::Tuvio) {
        // Indexed by code, so codes 1 and 6 have a text here although Voce_TipoZona finds no list
        // item for them.
        static const int kTesti[] = {376, 480, 464, 356, 355, 354, 359, 537};
        if (codice < 0 || codice > 7 || (codice == 7 && !centrale)) return {};
        return TRecord(kTesti[codice]);
    }
    static const int kGriglia[] = {376, 355, 354, 606, 605, 734};
    static const int kLista[] = {376, 355, 354, 450, 451, 734};
    if (codice < 0 || codice > 5) return {};
    return TRecord(lista ? kLista[codice] : kGriglia[codice]);
}

// On Tuvio the position in kVociZonaTuvio is the item: code 4 is item 3, and code 1 gives -1.
int Voce_TipoZona(qint16 codice, VarianteLirnu v)
{
    if (v != VarianteLirnu::Tuvio) return codice >= 0 && codice <= 5 ? codice : -1;
    for (int i = 0; i < int(std::size(kVociZonaTuvio)); ++i)
        if (kVociZonaTuvio[i] == codice) return i;
    return -1;
}

// Reverse of Voce_TipoZona: Tuvio item 5 gives code 7, and an index outside the table falls back
// to code 0. In the other variants the index passes through unchanged, so a -1 has to be stopped
// by the caller, as Scegli_Tipo does.
qint16 Codice_VoceZona(int voce, VarianteLirnu v)
{
    if (v != VarianteLirnu::Tuvio) return qint16(voce);
    return voce >= 0 && voce < int(std::size(kVociZonaTuvio)) ? kVociZonaTuvio[voce] : qint16(0);
}

bool Zona_ConSettori(qint16 codice, VarianteLirnu v, bool centrale)
{
    return codice == 0 || (codice == 7 && centrale && v == VarianteLirnu::Tuvio);
}

qint32 Settori_ZonaCentrale(qint16 codice, qint32 settori, VarianteLirnu v)
{
    if (Zona_ConSettori(codice, v, true)) return settori;
    return v == VarianteLirnu::Tuvio ? 255 : 7;
}

// Drops the sector and AND bits: with a known version the word 248 (128 + 112 + 8) gives code 8.
qint16 Codice_Uscita(qint16 tipo, VarianteLirnu v)
{
    switch (v) {
    case VarianteLirnu::Tuvio: return qint16(tipo & TIPO_CODICE_T);
    case VarianteLirnu::VersioneNota: return qint16(tipo & TIPO_CODICE_L);
    case VarianteLirnu::SenzaVersione: break;
    }
    return tipo;
}

bool Uscita_ConSettori(const UscitaRec& u, VarianteLirnu v, bool centrale)
{
    if (v == VarianteLirnu::SenzaVersione) return false;
    const qint16 codice = Codice_Uscita(u.Tipo, v);
    if (codice == (v == VarianteLirnu::Tuvio ? 13 : 8)) return true;
    return codice == 0 && !(centrale && u.Num_Uscita.trimmed() == QLatin1String("1"));
}

// The bare code goes in first because Uscita_ConSettori reads u.Tipo. With a known version code 8
// ends as 8 + 112 = 120; Tuvio code 13 stays 13 and its sectors go to Tipo1.
void Scegli_TipoUscita(UscitaRec& u, qint16 codice, VarianteLirnu v, bool centrale)
{
    u.Tipo = codice;
    if (!Uscita_ConSettori(u, v, centrale)) return;
    if (v == VarianteLirnu::VersioneNota)
        u.Tipo = qint16(u.Tipo + TIPO_SETTORI_L);
    else if (v == VarianteLirnu::Tuvio)
        u.Tipo1 = 255;
}

// The comparisons are exact: 0 becomes 112 and 136 becomes 248, while 24, which already has a
// sector bit, passes unchanged.
qint16 Tipo_Completato(qint16 tipo, VarianteLirnu v)
{
    if (v != VarianteLirnu::VersioneNota) return tipo;
    if (tipo == 0 || tipo == 8 || tipo == TIPO_AND || tipo == TIPO_AND + 8) return qint16(tipo + TIPO_SETTORI_L);
    return tipo;
}

QString Testo_TipoUscita(const UscitaRec& u, bool centrale, VarianteLirnu v)
{
    if (centrale && u.Num_Uscita.trimmed() == QLatin1String("1")) return TRecord(376);
    return Testo_OutLirnu(v == VarianteLirnu::Tuvio ? QStringLiteral("Tuvio") : QString(), v == VarianteLirnu::VersioneNota,
                          quint16(u.Tipo), quint16(u.Tipo1));
}

QString Testo_AttributiUscitaLirnu(const UscitaRec& u)
{
    QString t = TRecord(u.Prog & ATTR_NH ? 546 : 633);
    if (u.Num_Uscita.trimmed() == QLatin1String("1")) {
        if (u.Prog & ATTR_SABOFF) t += QLatin1Char('/') + TRecord(280);
        if (u.Prog & ATTR_INCENDIO) t += QLatin1Char('/') + TRecord(354);
    }
    return t;
}

QStringList Riga_ZonaLirnu(const ZonaRec& z, VarianteLirnu v, bool bus)
{
    QString etichetta = z.Zona;
    // Zones "A" and "B" are numbered in pairs, two to a device: "B" zone 3 gives (3 + 1) / 2 = 2,
    // hence "KP2-B3". An address outside both groups keeps the plain zone text.
    if (bus) {
        const int n = z.Zona.toInt();
        if (z.Indirizzo >= QLatin1String("1") && z.Indirizzo <= QLatin1String("4"))
            etichetta = QStringLiteral("UR%1-0%2").arg(z.Indirizzo, z.Zona);
        else if ((z.Indirizzo == QLatin1String("A") || z.Indirizzo == QLatin1String("B")) && n >= 1 && n <= 8)
            etichetta = QStringLiteral("%1%2-%3%4")
                            .arg(z.Indirizzo == QLatin1String("A") ? QStringLiteral("DK") : QStringLiteral("KP"))
                            .arg((n + 1) / 2)
                            .arg(z.Indirizzo, z.Zona);
    }
    // The words between slashes, none after the last: "Instant", "Delayed/Last exit/Chime".
    QStringList parole;
    if (z.TipoIngresso == 0) {
        // The last-exit word depends on the delayed bit, so a stored last-exit bit without it is
        // not shown.
        if (z.Prog & ATTR_RITARDATA) {
            parole << TRecord(448);
            if (z.Prog & ATTR_ULTIMA_USCITA) parole << TRecord(449);
        } else {
            parole << TRecord(447);
        }
        if (z.Prog & ATTR_CHIME) parole << TRecord(270);
        if (bus && (z.Prog & 8)) parole << TRecord(734);
    }
    const QString attributi = parole.join(QLatin1Char('/'));
    return {etichetta, Testo_TipoZona(z.TipoIngresso, v, false, !bus), Testo_Settori(z.Settori, v == VarianteLirnu::Tuvio ? 8 : 3),
            z.Descrizione.trimmed(), attributi};
}
