#pragma once
// The copy of the stored alarms into their installations' histories (ALL<code>.mdb).

// Copies every alarm not yet copied into its installation's history, flags it, warns about histories of
// more than 300 rows and trims the archive to its 100 newest rows plus those not yet copied. A history that
// is missing or cannot be written holds back only its own installation's rows (error-log line
// "General.Trasf_Allarmi"); the others are copied and the trim runs all the same.
void Trasf_Allarmi();
