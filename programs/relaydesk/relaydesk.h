// relaydesk: the exchange with a trading partner through an FTP server. Mode
// 1 sends the article and customer lists; mode 2 (the default) fetches the
// partner's order file and loads its new orders as customer orders. The
// transfers are done in the process (platform/ftp), and the program hands
// over to the main menu when it ends.
//
//   startup.cpp        the mode, the title, the screen (10000)
//   prompt.cpp         the confirmation of both modes (100, 200) and F6, F7, F9
//   send.cpp           the lists written and sent
//   receive.cpp        the order file fetched, counted (250) and loaded
//   send_lists.h       ARTICOLI_FTP.CSV and CLIENTI_FTP.CSV
//   order_file.h       reading ORDINIyy.CSV
//   order_loading.h    loading its orders as "OC" documents
//   exchange.h         the FTP settings, the work files, the order marks
#pragma once

#include <string>
#include <vector>

#include "framework/program.h"
#include "platform/ftp/ftp.h"

namespace qira::relaydesk {

namespace step {
constexpr int send_prompt = 100;
constexpr int receive_prompt = 200;
constexpr int send = 110;
constexpr int receive = 210;
}  // namespace step

// The mode the first argument gives: 1 sends; a missing argument, one that
// is not a number, or 0 receives (2); any other number as it is.
int mode_of(const std::vector<std::string>& args);

class RelayDesk : public framework::ConsoleProgram {
public:
    RelayDesk(console::Console& console, std::vector<std::string> args);

protected:
    void fill_tables() override;
    void set_title() override;
    void draw_main_screen() override;
    int first_step() const override;
    int run_step(int step) override;
    bool traps_errors() const override { return true; }

private:
    // prompt.cpp
    int r100(int label);
    // send.cpp
    int send();
    // receive.cpp
    int receive();
    int r250(const std::string& bytes);
    // Shown at `row`, then a key; the program ends after it.
    int finish(int row, const std::vector<std::string>& lines, bool failure);

    std::string orders_name() const;  // ORDINI + yy + ".CSV"
    std::string marks_name() const;   // the folder prefix + "INDOCLI." + company code

    int mode_ = 2;
    std::string tags_;
};

}  // namespace qira::relaydesk
