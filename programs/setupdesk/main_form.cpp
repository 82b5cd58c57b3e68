// The main form: its boxes and prompts (10000), and the values of the
// settings, the counters and the note lines shown in their places (6200).
#include "archives/numtext.h"
#include "framework/boxes.h"
#include "framework/numbers.h"
#include "programs/setupdesk/counters.h"
#include "programs/setupdesk/setupdesk.h"

namespace qira::setupdesk {

namespace {

// One frame of the form. The corners stay text because draw_boxes hands them on as a string:
// "1,1,3,52" is a frame over rows 1 to 3 and columns 1 to 52.
struct Box {
    std::string_view corners;  // top,left,bottom,right
    std::string_view title;
};

constexpr Box kBoxes[] = {
    {"1,1,3,52", ""},
    {"8,63,16,90", "MODULI               S/N"},
    {"1,63,7,120", "REGISTRO OLIO"},
    {"8,92,12,120", "PRESTAZIONE PROFESSIONALE"},
    {"13,92,20,120", "GENERAZIONE LOTTO"},
    {"23,63,34,120", "VENDITA AL BANCO"},
    {"39,1,43,33", "TABACCHI"},
    {"39,34,43,62", "Dimensione per stampa PCL"},
    {"37,63,47,90", "PROGRESSIVI DOCUMENTI"},
    {"37,91,47,120", "PUBBLICITA' SU DOCUMENTO"},
    {"44,1,47,62", "Comando apertura file PDF"},
};

// A fixed text and the screen cell where it starts. Alignment counts characters, not bytes: the
// "°" in a prompt takes two bytes here but one cell once converted to code page 437.
struct Prompt {
    int row, col;
    std::string_view text;  // UTF-8 here, code page 437 on screen
};

// The position of a value isn't derived from its prompt: it comes from form_fields(),
// counter_steps() or the kArticle and kNote constants. A prompt that gets longer or moves
// therefore needs its value's position changed too, or the dots drawn afterwards will cover its
// end.
constexpr Prompt kPrompts[] = {
    // The left column; each value follows its prompt.
    {2, 2, "Clienti/Fornitori/Articoli archivio unico [S/N]: "},
    {4, 1, " Stampe Laser >LPT           [0 1 2 3]: "},
    {5, 1, " Tipo Documento Automatico            : "},
    {6, 1, " Ricerca Articolo ESI=0          [S/N]: "},
    {7, 1, " Carico CA con Reso merce        [S/N]: "},
    {8, 1, " Salta n° righe a inizio stampa       : "},
    {9, 1, " Operai                          [1/2]: "},
    {10, 1, " QIRA: Ricerca Articolo Finito    [S/N]: "},
    {11, 1, " Articolo senza prezzo=OMAGGIO   [S/N]: "},
    {12, 1, " Codice Altern in Fattura      [1/2/N]: "},
    {13, 1, " Decimali prezzo Articoli      [2/4/5]: "},
    {14, 1, " Codice Articolo in Fattura      [S/N]: "},
    {15, 1, " Scarico Articolo Esi<=0         [S/N]: "},
    {16, 1, " Scarico Componenti              [S/N]: "},
    {17, 1, " Stampa colli in fattura       [S/N/X]: "},
    {18, 1, " Rinuncia Rivalsa IVA omaggi     [S/N]: "},
    {19, 1, " FT Destinazione Merce principale[S/N]: "},
    {20, 1, " Gestione Articoli Assemblati    [S/N]: "},
    {22, 1, " Quantita' totale                [S/N]: "},
    {23, 1, " DDT assolve obblighi art. 62    [S/N]: "},
    {23, 43, "┤ Zezirera"},
    {24, 1, " DDT D.M. 15-11-1975             [S/N]: "},
    {24, 43, "┤di Pedana"},
    {26, 1, " EAN Code    in Fattura          [S/N]: "},
    {27, 1, " Descrizione in Fattura Estesa   [S/N]: "},
    {28, 1, " Generazione Movimenti PR        [S/N]: "},
    {29, 1, " Pagamento obbligatorio          [S/N]: "},
    {30, 1, " Gestione Cisterne               [S/N]: "},
    {31, 1, " Gestione Lotto in Fattura       [S/N]: "},
    {32, 1, " Ricerca Lotto automatica        [S/N]: "},
    {33, 1, " FT differita   Cumulativa/x Ddt [C/D]: "},
    {35, 1, " Gestione Giornali               [S/N]: "},
    {36, 1, " Gestione Codici IVA             [S/N]: "},
    {37, 1, " Tipo Passaporto 1-norm 2-modif  [1/2]: "},
    // Modules; "Trasporti" and "Panificio" are shown, never edited.
    {9, 64, " Confezionamento Olio: "},
    {10, 64, " Sansificio          : "},
    {11, 64, " Conferimenti        : "},
    {12, 64, " Carburanti          : "},
    {13, 64, " Trasporti           : ·"},
    {14, 64, " Panificio           : ·"},
    {15, 64, " Ordini on-line      : "},
    // The oil register.
    {2, 64, "Progressivo File condiviso con Kovora [S/N]:"},
    {2, 110, "Ditta:"},
    {3, 64, "                Cisterne Condivise [S/N]: "},
    {4, 64, "Numero Operazione: "},
    {4, 87, "  Codice Stabilimento: "},
    {6, 64, "Path: "},
    // Professional fees, the lot pattern.
    {9, 93, " Cassa di Previdenza %: "},
    {10, 93, " IVA                 %: "},
    {11, 93, " Ritenuta di acconto %: "},
    {14, 93, " 1- lll.ggg.aaaa"},
    {15, 93, " 2- ggmma        (Produz)"},
    {16, 93, " 3- ggmmaaaa     (Scadenza)"},
    {17, 93, " 4- acttpp       (AAOE01)"},
    {19, 93, " Codice[1-4]: "},
    // Counter sale.
    {24, 64, "Ricerca Articoli: 1. Codice Alternativo   │          "},
    {25, 64, "                  2. Descrizione          │          "},
    {26, 64, "                  3. Codice Alternativo 2 │[1/2/3/4]:"},
    {27, 64, "                  4. Codice a Barre       │          "},
    {29, 64, "Richiesta Quantita'/Prezzo/Niente...........[Q/P/N]: "},
    {30, 64, "Ricerca assistita.............................[S/N]: "},
    {31, 64, "Ricerca sempre attiva.........................[S/N]: "},
    {32, 64, "Stampa scontrino......[Si/Video/Laser/Registratore]: "},
    {33, 64, "Stampa da Colonna..................................: "},
    {35, 64, "Controllo Articoli: "},
    {36, 64, "C.Vendita al Banco: "},
    {35, 90, "Controllo Saldi   : "},
    {36, 90, "Contr Scadenziario: "},
    // Tobacco sale, print sizes.
    {40, 2, "Fido  : "},
    {42, 2, "% Agio: "},
    {40, 35, "Ditta      : "},
    {40, 50, "  DimCar: "},
    {41, 35, "Indirizzo  : "},
    {42, 35, "Pubblicita': "},
    // Counters.
    {38, 64, "Passaporti piantine: "},
    {39, 64, "FT -fatture /....  : "},
    {40, 64, "DD -ddt     /....  : "},
    {41, 64, "NC -note di credito: "},
    {42, 64, "RI -ricevute       : "},
    {44, 64, "Indice Assoluto    : "},
    {45, 64, "Lotti              : "},
    {46, 64, "Articoli           : "},
};

constexpr int kPromptColour = 7, kValueColour = 15, kBackground = 0;

// The sign of a width only tells text (negative) from numbers, so dots(-28) gives 28 dots, just as
// dots(28) does. The byte is already the code page 437 dot and must not go through utf8_to_cp437.
std::string dots(int n) { return std::string(static_cast<size_t>(n < 0 ? -n : n), '\xFA'); }

}  // namespace

// 5: the form drawn, its values shown, click navigation on, first field.
int SetupDesk::r5() {
    trace.enter(5);
    r10000();
    screen.colour = console::make_attr(7, 0);
    // The fill wipes the whole screen, so it has to come before the frames, prompts and values,
    // which are then laid over it in that order.
    screen.screen().fill(1, 1, screen.screen().rows(), screen.screen().cols(), console::Cell{' ', screen.colour});
    draw_boxes();
    draw_prompts();
    field.zone_flag = 1;
    // Comes last of the drawing, since the values are written over the dots that draw_prompts
    // leaves.
    r6200();
    return step::first_field;
}

// The frame's details travel through members of screen, which r10700 reads. Each turn sets all
// four of them, so no frame depends on what an earlier one left there.
void SetupDesk::draw_boxes() {
    for (const Box& box : kBoxes) {
        screen.box_coordinates = std::string(box.corners);
        screen.box_scheme = 1;
        screen.box_title_style = 3;
        screen.box_title = std::string(box.title);
        framework::r10700(screen);
    }
}

// The prompts, and a placeholder dot for every character of every value.
void SetupDesk::draw_prompts() {
    // Prompts go first and dots second: where the two overlap, the dots win.
    for (const Prompt& p : kPrompts)
        show(p.row, p.col, console::utf8_to_cp437(p.text), kPromptColour, kBackground);
    for (const FormField& f : form_fields()) show(f.row, f.col, dots(f.width), kPromptColour, kBackground);
    for (const CounterStep& s : counter_steps()) show(s.row, s.col, dots(s.width), kPromptColour, kBackground);
    // The article count is not among counter_steps(), so its dots are drawn here and its value at
    // the end of show_counters.
    show(kArticleRow, kArticleCol, dots(kArticleWidth), kPromptColour, kBackground);
    for (int k = 0; k < kNoteLines; ++k)
        show(kNoteFirstRow + k, kNoteCol, dots(kNoteWidth), kPromptColour, kBackground);
}

// 6200: the record read again, so that changes not saved are gone; four
// answers put in order; every value shown.
void SetupDesk::r6200() {
    // Only the settings are read again here. The counters and note lines are drawn from
    // counter_values_ and notes_ as they stand, so whoever changes those in the file must keep the
    // members in step.
    trace.enter(6200);
    read_record_1(archives::Param_slot, settings, archives::L_7);
    normalise_shown(settings);
    settings.par_0 = "E";
    // The copy is taken after normalise_shown and par_0, so shown_ and settings are equal at this
    // point. Taken earlier, it would differ from settings by those adjustments alone, without the
    // user having typed anything.
    shown_ = settings;
    for (const FormField& f : form_fields()) show_field(f);
    show_counters();
    show_note_lines();
}

// Dots are laid over the full width first, so that a shorter value leaves no tail of the longer
// one it replaces: "12" shown over "1234" would otherwise read "1234" at its end.
void SetupDesk::show_field(const FormField& f) {
    show(f.row, f.col, dots(f.width), kPromptColour, kBackground);
    show(f.row, f.col, shown_text(f, settings), kValueColour, kBackground);
}

// Values and steps are paired by index alone: counter_values_[i] belongs to counter_steps()[i]. A
// step added, removed or moved needs the same change wherever counter_values_ is filled. It must
// hold at least as many entries as there are steps, as the index is not checked.
void SetupDesk::show_counters() {
    const auto steps = counter_steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const CounterStep& s = steps[i];
        const std::string& value = counter_values_[i];
        // A negative width marks a text value, shown without its trailing blanks. A positive one
        // marks a number, shown through a mask of that many places: width 4 gives "####".
        const std::string text =
            s.width < 0 ? archives::trim_right(value)
                        : framework::format_mask(std::string(static_cast<size_t>(s.width), '#'),
                                                 archives::read_single(value));
        show(s.row, s.col, dots(s.width), kPromptColour, kBackground);
        show(s.row, s.col, text, kValueColour, kBackground);
    }
    // The mask is written out with five places, apart from kArticleWidth, which sizes the dots; a
    // new width has to be set in both.
    show(kArticleRow, kArticleCol, framework::format_mask("#####", archives::read_single(article_count_)),
         kValueColour, kBackground);
}

// Trailing blanks are cut, so the dots stay visible after the text and show how much room is left.
// Index k counts from 0, so notes_[0] is the first line, at kNoteFirstRow.
void SetupDesk::show_note_lines() {
    for (int k = 0; k < kNoteLines; ++k)
        show(kNoteFirstRow + k, kNoteCol, archives::trim_right(notes_[static_cast<size_t>(k)]), kValueColour,
             kBackground);
}

}  // namespace qira::setupdesk
