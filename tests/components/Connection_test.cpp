// Every outside component works only on an open connection and says which component lacks one.
#include "ComponentFixture.h"
#include "components/Ferrago.h"
#include "components/Morvane.h"
#include "components/Ostravin.h"
#include "components/Wellumar.h"

namespace {

using ConnectionTest = ComponentTest;

// Closes a connection the component already holds, as a lock of the program does.
void lockOut(db::Connection* c) {
    // A null connection has nothing to close; that is the case where no connection was handed
    // over.
    if (c) c->close();
}

// Each component is either handed a connection and then locked out by closing it, or given none at
// all. Both ways must throw a db::Error carrying that component's own message.
TEST_F(ConnectionTest, AComponentWithoutAnOpenConnectionNamesItself) {
    struct Case {
        const char* message;
        std::function<void(db::Connection*)> use;  // hands the connection over, then uses the component
    };
    const std::vector<Case> cases = {
        {"The patient search has no open connection to the hospital databases.",
         [](db::Connection* c) {
             Ferrago::clsFerrago patients;
             patients.setInitConnection(c);
             lockOut(c);
             patients.PatientListing(QStringLiteral("OPD-451"), Ferrago::ListOutpatients, false);
         }},
        {"The code search has no open connection to the hospital databases.",
         [](db::Connection* c) {
             Morvane::clsCodeSearch codes;
             codes.setConnection(c);
             lockOut(c);
             codes.SearchListing(QStringLiteral("D0214"), Morvane::ListDoctors);
         }},
        {"The supply list has no open connection to the hospital databases.",
         [](db::Connection* c) {
             Wellumar::clsListDrugs supplies;
             supplies.InitConnection(c);
             lockOut(c);
             supplies.ShowList(QStringLiteral("GEL"), false, QStringLiteral("233"));
         }},
        {"The drug information has no open connection to the hospital databases.",
         [](db::Connection* c) {
             Ostravin::clsDrug drug;
             drug.InitConnect(c);
             lockOut(c);
             drug.Drug().SearchDrug(QStringLiteral("100231"), QStringLiteral("233"));
         }},
    };
    for (const Case& c : cases) {
        for (const bool given : {false, true}) {
            // The connection comes from openAnother, so closing it leaves the fixture's own
            // connections open for the next case.
            std::unique_ptr<db::Connection> taken = given ? db.openAnother() : nullptr;
            try {
                c.use(taken.get());
                // Reached only when use returned without throwing.
                ADD_FAILURE() << c.message << " (given: " << given << ") was not thrown";
            } catch (const db::Error& err) {
                EXPECT_EQ(err.message(), c.message) << "given: " << given;
            }
        }
    }
}

}  // namespace
