#pragma once
// The start's check of the stored codes held on its thread before it reads, until a thread waits for it
// (Attendi_VerificaCodici): what runs meanwhile runs while the check is still under way. Made before the
// check starts; its end lets the check go, waits for it and takes the hooks back.

#include "registry/CodiciAccesso.h"

#include <future>

namespace testsupport {

class VerificaTrattenuta {
public:
    VerificaTrattenuta()
    {
        Prima_VerificaCodici() = [aperta = aperta_] { aperta.wait(); };
        Attesa_VerificaCodici() = [this] {
            libera();
            atteso_ = true;
        };
    }
    ~VerificaTrattenuta()
    {
        libera();
        Attendi_VerificaCodici();
        Prima_VerificaCodici() = nullptr;
        Attesa_VerificaCodici() = nullptr;
    }
    VerificaTrattenuta(const VerificaTrattenuta&) = delete;
    VerificaTrattenuta& operator=(const VerificaTrattenuta&) = delete;
    // A thread waited for the check.
    bool atteso() const { return atteso_; }

private:
    void libera()
    {
        if (liberata_) return;
        liberata_ = true;
        via_.set_value();
    }
    std::promise<void> via_;
    std::shared_future<void> aperta_ = via_.get_future().share();
    bool liberata_ = false;
    bool atteso_ = false;
};

}  // namespace testsupport
