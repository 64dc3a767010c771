#pragma once
// What the discarded-result check must refuse (never compiled): a call cast to void, beside an unused
// parameter cast to void, which it leaves alone.

bool Scrivi(int n);

inline void Esempio(int inutile)
{
    (void)inutile;
    (void)Scrivi(1);
}
