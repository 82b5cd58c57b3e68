// The settings program driven whole through the scripted console: saving,
// the Enter order with its defaults, leaving with changes, the oil register,
// the counters box and the note lines.
#include "programs/setupdesk/tests/setupdesk_fixture.h"

#include "archives/numtext.h"

using namespace qira::setupdesk::testing;
using qira::testsupport::ever_shown;
using qira::testsupport::read_file;
using qira::testsupport::typed;
using qira::testsupport::write_file;

namespace {

Event click(int row, int col) { return Event::click(row, col); }

// The field's text cleared from the cursor on, ahead of typing.
std::vector<Event> cleared(int n) { return std::vector<Event>(static_cast<size_t>(n), Event::key_event(Key::Del)); }

// Enter through the whole form of a blank record: the fields the form skips
// after "N" to the oil register, an "N" for the four checks that have no
// default, and the eight note lines.
std::vector<Event> through_the_form() {
    return enters(45) + enters(10) + typed("N") + typed("N") + typed("N") + typed("N") + enters(1) + enters(8);
}

}  // namespace

TEST_F(SetupDeskTest, TitleAndSaveFromTheSecondFieldOnAnEmptyRecord) {
    auto& shown = run(enters(1) + keys({Key::F2}));
    EXPECT_EQ(shown.title(),
              ":: Olvenio W 2025.01a :: 15/03/25   [ Azienda: 001  Frantoio Test ] .setupdesk. PARAMETRI");
    const std::string p = param();
    ASSERT_EQ(p.size(), 302u);
    EXPECT_EQ(p[0], 'E');
    EXPECT_EQ(p[49], 'N');
    EXPECT_EQ(p.substr(100, 60), "CMD /C START" + std::string(48, ' '));
    EXPECT_EQ(p.substr(1, 2), "  ");  // the document type was never reached
    EXPECT_EQ(p.find('\0'), std::string::npos);
}

TEST_F(SetupDeskTest, EnterThroughEveryFieldStoresTheDefaults) {
    run(through_the_form());
    const std::string p = param();
    ASSERT_EQ(p.size(), 302u);
    const std::pair<size_t, const char*> expected[] = {
        {1, "FT"}, {3, "S"},  {4, "1"},  {5, "10"}, {27, "10"}, {50, "1"},  {59, "2"},  {94, "S"},
        {99, "N"}, {169, "P"}, {170, "10"}, {175, "N"}, {176, "S"}, {177, "V"}, {266, "S"}, {295, "N"},
        {296, "C"}, {299, "1"}, {300, "10"}, {256, "N"}, {269, "N"}, {270, "N"}, {271, "N"},
    };
    for (const auto& [offset, text] : expected) EXPECT_EQ(p.substr(offset, strlen(text)), text) << offset;
    // "N" to the register left its folder, company and plant code empty.
    EXPECT_EQ(p.substr(193, 63), std::string(63, ' '));
    EXPECT_EQ(read_file("PUBBLI.001"), std::string(224, ' '));
}

TEST_F(SetupDeskTest, SaveKeepsTheAnswerJustTypedOnceItIsTaken) {
    // Field 6 takes any two digits; field 7 refuses "0" with a beep.
    auto& shown = run(enters(5) + typed("3", Key::F2) + enters(6) + typed("0", Key::F2));
    EXPECT_EQ(param().substr(56, 2), "3 ");
    EXPECT_EQ(param()[50], ' ');
    EXPECT_FALSE(shown.beeps().empty());
}

TEST_F(SetupDeskTest, LeavingWithChangesAsksFirst) {
    struct Case {
        const char* answer;
        size_t size;
    } cases[] = {{"N", 0}, {"S", 302}};
    for (const Case& c : cases) {
        std::filesystem::remove("PARAM.001");
        auto& shown = run(typed("S") + keys({Key::Esc}) + typed(c.answer));
        EXPECT_TRUE(ever_shown(shown, "Salvo le modifiche [S/N]")) << c.answer;
        EXPECT_EQ(param().size(), c.size) << c.answer;
    }
    // Nothing changed: no question.
    auto& shown = run(keys({Key::Esc}));
    EXPECT_FALSE(ever_shown(shown, "Salvo le modifiche"));
}

TEST_F(SetupDeskTest, OilRegisterOffClearsItsFieldsAtTheNextSave) {
    folders.fields(qira::archives::Param_slot, 1,
                   {{"par_shared_register_counter", "S"}, {"par_register_folder", "C:\\OLIO"},
                    {"par_register_company", "001"}, {"par_plant_code", "PLANT"}, {"par_shared_tanks", "S"}});
    folders.archive().close_all();
    run(std::vector<Event>{click(2, 108)} + typed("N", Key::F2));
    const std::string after = param();
    EXPECT_EQ(after[192], 'N');
    EXPECT_EQ(after.substr(193, 63), std::string(63, ' '));
    EXPECT_EQ(after[295], 'N');
}

TEST_F(SetupDeskTest, ClicksMoveToTheFieldClicked) {
    // "Gestione Giornali" edited from a click on its value; a click on an
    // empty row does nothing.
    run(std::vector<Event>{click(21, 20), click(35, 41)} + typed("S", Key::F2));
    EXPECT_EQ(param()[189], 'S');
}

TEST_F(SetupDeskTest, LotsCounterWrittenAloneAndALowerInvoiceNumberRefused) {
    counters({{"doc_count", "  100"}, {"last_invoice_no", "10"}});
    // Lotti: 42. Then the invoice counter: 9 is refused, 11 taken, written
    // at the end of the editor.
    auto& shown = run(std::vector<Event>{click(45, 85)} + typed("42") + std::vector<Event>{click(39, 85)} +
                      cleared(2) + typed("9") + enters(1) + cleared(2) + typed("11") + enters(6));
    const std::string after = read_file("INDFAT25.001");
    EXPECT_EQ(after.substr(62, 5), "42   ");
    EXPECT_EQ(after.substr(5, 5), "11   ");
    EXPECT_EQ(after.substr(0, 5), "  100");
    EXPECT_TRUE(ever_shown(shown, "Numero inferiore all'ultimo emesso (10)"));
}

TEST_F(SetupDeskTest, CountersEscapeWritesNothing) {
    counters({{"last_invoice_no", "10"}});
    const std::string before = read_file("INDFAT25.001");
    run(std::vector<Event>{click(39, 85)} + cleared(2) + typed("20") + enters(3) + keys({Key::Esc}));
    EXPECT_EQ(read_file("INDFAT25.001"), before);
}

TEST_F(SetupDeskTest, ArticleCountEscapeLeavesItAndALowerOneIsRefused) {
    folders.fields(qira::archives::Indart_slot, 1, {{"article_count", "120"}, {"article_count_flag", "X"}});
    folders.archive().close_all();
    auto& shown = run(std::vector<Event>{click(46, 85)} + typed("5", Key::Esc) +
                      std::vector<Event>{click(46, 85)} + cleared(3) + typed("90") + enters(1) + cleared(3) +
                      typed("130"));
    EXPECT_TRUE(ever_shown(shown, "Numero inferiore all'ultimo emesso (120)"));
    EXPECT_EQ(read_file("INDART25.001"), "130   X");
}

TEST_F(SetupDeskTest, NoteLinesFixedTextsAndLinesWrittenAtOnce) {
    const std::string single_supply =
        "Assolve agli obblighi, ove dovuto, di cui all'art. 62,  comma 1, del Decr. Legge 24.01.2012, convertito con"
        "     modificazioni dalla Legge 24.03.2012, N. 27.            Contratto per singola fornitura.               "
        "         ";
    // F8 from the fourth line replaces all eight and saves.
    run(std::vector<Event>{click(44, 100)} + enters(3) + keys({Key::F8}));
    EXPECT_EQ(read_file("PUBBLI.001"), single_supply);
    EXPECT_EQ(param().size(), 302u);
    // F9 leaves lines 4 to 8 blank.
    run(std::vector<Event>{click(39, 92)} + keys({Key::F9}));
    EXPECT_EQ(read_file("PUBBLI.001").substr(0, 84),
              "Pagamento in contanti al moment" "o della consegna della   merce.                      ");
    EXPECT_EQ(read_file("PUBBLI.001").substr(84), std::string(140, ' '));
    // A line typed stays written when ESC leaves; F1 on line 1 goes to the
    // print position, which F2 saves.
    run(std::vector<Event>{click(41, 92)} + enters(2) + typed("Riga tre") + keys({Key::Esc}));
    EXPECT_EQ(read_file("PUBBLI.001").substr(56, 28), "Riga tre" + std::string(20, ' '));
    run(std::vector<Event>{click(39, 92), Event::key_event(Key::F1)} + typed("5", Key::F2));
    EXPECT_EQ(param().substr(263, 3), "5  ");
}
