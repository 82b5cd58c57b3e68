// What the two register programs share around the movement form: the
// settings they read, the title, the main window with the firm's registry
// identity and the steps of the main screen. Each edition gives its own
// background screen, export run, title tag and the extra steps it has.
#pragma once

#include <string>
#include <vector>

#include "oilregister/movement_form.h"

namespace qira::oilregister {

class RegisterEdition : public MovementForm {
protected:
    using MovementForm::MovementForm;

    // The settings, the register codes and the stock context.
    void read_settings() override;
    void set_title() override;
    int first_step() const override { return step::start; }
    int run_step(int step) override;

    // TELE: the main window with the firm's registry identity and its send
    // state; then the month.
    int TELE();

    virtual void adjust_settings() {}           // before anything reads them
    virtual void r10000() = 0;                  // the background screen
    virtual int TE150() = 0;                    // the export run
    virtual int edition_step(int step);         // steps only one edition has
    virtual std::string title_tag() const = 0;  // the edition's date in the title
    virtual std::string main_title() const = 0;
    virtual std::string identity_tail() const { return ""; }  // after the firm's CUAA
};

}  // namespace qira::oilregister
