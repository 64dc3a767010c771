#pragma once
// What the programming windows share in laying a stored name on a control's caption.

#include <QString>
#include <functional>

// The longest leading part of `testo` that a label shows within `limite`, as `larghezza` measures a caption;
// "" when the label's current caption is empty or the limit is 0 or less.
QString Adatta_Didascalia(const QString& captionCorrente, double limite, const QString& testo,
                          const std::function<double(const QString&)>& larghezza);
