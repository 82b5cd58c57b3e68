/*
 * Holds the rule table for the fields of an upload movement record and answers questions about one
 * field at a time. Two parallel arrays, one of kinds with empty forms and one of Italian
 * explanations, are both indexed by field number minus one. The kind decides how a value is
 * formatted and checked, while the empty form decides what replaces a field its operation code
 * does not admit. The functions have no state and accept any number, answering with a neutral
 * default outside the table.
 */
#include "oilregister/upload_fields.h"

#include <array>

#include "archives/record.h"
#include "oilregister/operation_codes.h"

namespace qira::oilregister {

namespace {

using K = UploadKind;

// One entry per field. The two members are independent: field 8 is text yet its empty form is
// zeros, so the empty form cannot be derived from the kind.
struct Rule {
    UploadKind kind;
    // True fills the whole width with '0', false with blanks.
    bool zeros;  // empty form
};

// Field n sits at index n - 1, four to a row, so the third row covers fields 9 to 12. Inserting or
// dropping an entry shifts the rule of every later field, and the array type only rejects too many
// entries, not too few.
constexpr std::array<Rule, kUploadFields> kRules = {{
    {K::text, false},         {K::digits, true},       {K::digits, true},      {K::date, false},
    {K::right, false},        {K::date_or_blank, false}, {K::right, false},    {K::text, true},
    {K::text, true},          {K::zeros, true},        {K::zeros, true},       {K::text, false},
    {K::text, false},         {K::digits, true},       {K::digits, true},      {K::digits, true},
    {K::digits, true},        {K::text, false},        {K::digits_or_blank, true}, {K::text, false},
    {K::digits, true},        {K::digits, true},       {K::digits, true},      {K::digits, true},
    {K::digits, true},        {K::digits, true},       {K::zeros, true},       {K::text, false},
    {K::text, false},         {K::flag, false},        {K::blank, false},      {K::blank, false},
    {K::flag, false},         {K::flag, false},        {K::flag, false},       {K::flag, false},
    {K::blank, false},        {K::blank, false},       {K::flag, false},       {K::flag, false},
    {K::blank, false},        {K::blank, false},       {K::digits_or_blank, true}, {K::text, false},
    {K::text, false},         {K::digits, true},       {K::date_or_blank, false}, {K::text, false},
    {K::record_type, false},
}};

// Same order as kRules. The longest text, that of field 10, has 75 characters, which with the
// three characters of number and blank fills the 78 of a line exactly; a longer one would be cut.
constexpr std::array<std::string_view, kUploadFields> kExplanations = {
    "CUAA (Codice fiscale o partita IVA) dell'impresa",
    "Identificativo dello stabilimento/deposito",
    "Numero dell'operazione",
    "Data dell'operazione",
    "Numero documento giustificativo",
    "Data documento giustificativo",
    "Codice operazione",
    "Identificativo Fornitore/Cliente/Terzista (Codice soggetto)",
    "Identificativo Committente (Codice soggetto)",
    "Quantitativo di carico giornaliero di olive suddiviso per olivicoltore (kg)",
    "Quantita' di scarico delle olive (kg)",
    "Identificativo recipiente di stoccaggio",
    "Identificativo recipiente di stoccaggio di destinazione",
    "Identificativo stabilimento di provenienza/destinazione olio",
    "Descrizione categoria dell'olio",
    "Descrizione categoria dell'olio a fine operazione",
    "Descrizione origine olive/olio per macroarea",
    "Descrizione origine olive/olio specifica",
    "Descrizione origine olive/olio per macroarea a fine operazione",
    "Descrizione origine olive/olio specifica a fine operazione",
    "Quantita' carico deror (Kg)",
    "Quantita' scarico deror (Kg)",
    "Quantita' carico di olio sfuso (kg)",
    "Quantita' scarico di olio sfuso (kg)",
    "Quantita' carico di olio confezionato (litri)",
    "Quantita' scarico di olio confezionato (litri)",
    "Quantita' perdite o cali di lavoro (kg)",
    "Lotto di appartenenza dell'olio",
    "Descrizione note",
    "Flag lavoro per conto terzi",
    "Flag indicazione prima spremitura a freddo",
    "Flag indicazione prima spremitura a freddo fine operazione",
    "Flag indicazione estratto a freddo",
    "Flag indicazione estratto a freddo fine operazione",
    "Flag Biologico",
    "Flag Biologico fine operazione",
    "Flag in conversione",
    "Flag in conversione fine operazione",
    "Flag non etichettato",
    "Flag non etichettato fine operazione",
    "Data e ora di raccolta delle olive",
    "Data e ora di molitura delle olive",
    "Annata",
    "Serie collarini dal",
    "Serie collarini al",
    "Capacita' confezionamento",
    "Data certificato",
    "Numero certificato",
    "Tipo record inviato",
};

}  // namespace

// The range test comes before the index, so a wrong number gives text instead of reading outside
// the table.
UploadKind upload_kind(long n) { return n >= 1 && n <= kUploadFields ? kRules[n - 1].kind : UploadKind::text; }

bool empty_as_zeros(long n) { return n >= 1 && n <= kUploadFields && kRules[n - 1].zeros; }

std::string field_explanation_line(long n) {
    if (n < 1 || n > kUploadFields) return std::string(78, ' ');
    // The inner fit keeps the explanations in one column: field 7 gives "7 " and a blank, field 12
    // gives "12" and a blank, and both explanations start at the fourth character.
    return archives::fit(archives::fit(std::to_string(n), 2) + " " + std::string(kExplanations[n - 1]), 78);
}

// The line is 78 characters long for any n, so the cut cannot run past its end. Explanations
// longer than 50 characters lose their tail here, and a number outside the table gives 50 blanks.
std::string field_explanation(long n) { return field_explanation_line(n).substr(3, 50); }

}  // namespace qira::oilregister
