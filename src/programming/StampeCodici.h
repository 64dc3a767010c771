#pragma once
// The printed sections of the codes and keys report: the access codes of the installation (masked) and the
// codes and keys of each family, read from the registry and the installation database. Each section traps
// its own failure (one error-log line, "Stampe.<section>") so the report goes on with its next section.

namespace platform::printer {
class PrintDocument;
}

// Installation code, the access code of the operator's grade as a mask, and (but on Dorvo and Tuvio) the
// second-user switch.
void StampaCod(platform::printer::PrintDocument& doc);
// Kest keys (rows with a sector choice).
void StampaKey(platform::printer::PrintDocument& doc);
// Lirnu codes and keys with the keys-enable switch; on Tuvio the codes and keys, then the readers.
void StampaKeyLirnu(platform::printer::PrintDocument& doc);
// Dorvo codes and keys, one block of labelled lines each.
void StampaKeyDorvo(platform::printer::PrintDocument& doc);
