/*
 * Holds one JSON object as a compile-time string, so its readers work on the same text without
 * loading a file. The object nests arrays and objects several levels deep and mixes strings, whole
 * numbers, fractions and booleans.
 */
#pragma once
// A realistic stored player record (contract and history, skills, records with
// both lists, season groups, analysis, special abilities), for the record's
// tests and the reading benchmark.

namespace Message::Services::Player::test_records {

// The adjacent raw literals join into one string without spaces or line breaks, so a comma or
// brace at a seam belongs to the JSON and must survive an edit. Elements of one array differ in
// their members: the first skill has no "t", the second no "m" or "k", and two lists are empty, so
// a reader also meets absent and empty parts.
inline constexpr const char* kRealisticRecord =
    R"({"ts":"03012025120000000","id":"p-17","owner":"team-4","firstname":"Jo","lastname":"Silva","age":24,)"
    R"("height":181.5,"weight":76,"nation":12,"playertraits":[{"traittype":1,"traitlevel":2}],"energy":0.75,)"
    R"("morale":0.5,"records":{"gai":31,"fst":[{"slot":1,"time":120},{"slot":124,"time":2700}],"rat":201.5,)"
    R"("rec":[{"t":100,"c":4},{"t":116,"c":9},{"t":120,"c":55}]},"seasonrecords":[{"lid":"l1","season":3,"group":2,)"
    R"("recordsleague":{"gai":10,"fst":[{"slot":124,"time":900}],"rat":70,"rec":[{"t":120,"c":20}]},)"
    R"("recordschallenge":{"fst":[],"rec":[]}}],"ratinghistory":[{"matchid":"m1","rating":7.5,"slot":124}],)"
    R"("jnum":1,"fslot":124,"sfslots":[1],"preferredside":2,"mpps":10,"rpp":{"newposition":9,"gamesplayed":3},)"
    R"("contract":{"contracttype":1,"owner":"team-4","cost":5000,"starttime":"01012025000000000",)"
    R"("endtime":"06012025000000000","transferauction":"a-1"},"contracthistory":[{"contracttype":2,)"
    R"("owner":"team-4","starttime":"01012024000000000","endtime":"01012025000000000","isretiring":true}],)"
    R"("dailysalary":35,"playervalue":120000,"status":[{"t":1,"start":"02282025000000000","end":"03042025000000000"}],)"
    R"("skills":[{"v":61.5,"m":75,"k":true},{"t":1,"v":48.25}],"analysis":{"p":{"start":"02012025000000000",)"
    R"("end":"02022025000000000","skillstoanalyze":2,"targetstage":1},"ls":1},"sas":[{"sreq":60},{"c":{"ca":)"
    R"({"id":"speedster","t":1},"l":2}}],"externalimage":"img.png","matchesleft":12})";

}  // namespace Message::Services::Player::test_records
