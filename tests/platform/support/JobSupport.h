#pragma once

// Short ways to open jobs, read what a job's file holds (on a connection of its own, so only committed rows
// show) and store points the way the control job holds them: shared by the job-database tests, the data
// layer's and the application's tests. Header-only; the platform must be running (PlatformTest).
//
//   using PLT::test::JobHelpers;
//   JobHelpers::addPoint(JobHelpers::job("CONTROL"), L"P1", 601010.0, 5201000.0, 401.5);
//   EXPECT_EQ(JobHelpers::rows("points", "CONTROL"), 1);

#include "HalUnicode.h"
#include "OdmJobDatabase.h"
#include "TpiObservation.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace PLT::test {

struct JobHelpers {
    static constexpr const char* kJob = "Tunnel";

    static ODM::DbDatabaseC* job(const std::string& name = kJob) { return PLT::JobDatabases::open(name); }

    // Rows of a table as committed in the job's file.
    static long long rows(const std::string& table, const std::string& name = kJob) {
        return std::stoll(PLT::JobDatabases::inspect(name, "SELECT count(*) FROM " + table).at(0).at(0));
    }

    // Points, technical points, observations, results and attributes, as one number: changes when any
    // record is added.
    static long long records(const std::string& name = kJob) {
        long long total = 0;
        for (const char* table : {"points", "technical_points", "observations", "generic_results",
                                  "attributes", "attachments", "applications"}) {
            total += rows(table, name);
        }
        return total;
    }

    static TPI::ObservationC coordinate(double east, double north, double height, int pointClass) {
        TPI::ObservationC observation;
        observation.SetKind(3, 1, 2);
        observation.SetFormat(15, 10);
        observation.SetNorth(north);
        observation.SetEast(east);
        observation.SetHeight(height);
        observation.SetClass(pointClass);
        return observation;
    }

    // A named point with one technical point holding its coordinate.
    static ODM::DbPointRefC addPoint(ODM::DbDatabaseC* db, const wchar_t* name, double east, double north,
                                     double height, int pointClass = 1) {
        ODM::DbPointRefC point = ODM::DbPointRefC::Create(db);
        point.SetName(StringC(name));
        ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(db);
        technicalPoint.LinkPoint(point);
        technicalPoint.StoreObservation(coordinate(east, north, height, pointClass));
        return point;
    }

    // The first job attachment of that name; null when there is none.
    static ODM::DbJobAttachmentC* findAttachment(ODM::DbDatabaseC* db, const wchar_t* name) {
        ODM::DbJobAttachmentNameFilterC filter(db, nullptr);
        filter.SetName(StringC(name));
        ODM::DbJobAttachmentQueryC query(db, 1);
        ODM::DbJobAttachmentIteratorC it;
        return query.Run(filter, ODM::DbQueryOptionC(0, 1), it, 1, 0) ? it.GetElement().Get() : nullptr;
    }

    // The result of that name in the attachment of that name, both made when missing: a result that can
    // be found again after the job was closed and opened.
    static ODM::DbGenericResultC* namedResult(ODM::DbDatabaseC* db, const char* name,
                                              const wchar_t* attachmentName = L"TEST") {
        ODM::DbJobAttachmentC* attachment = findAttachment(db, attachmentName);
        if (!attachment) {
            attachment = ODM::DbJobAttachmentC::Create(db);
            attachment->SetName(StringC(attachmentName));
        }
        return attachment->GetGenericResult(name);
    }

    // Runs `child` in a forked process that then waits until it is killed with SIGKILL; `whileHeld` runs
    // here meanwhile. False when the child did not get that far. No SQLite connection may cross the fork:
    // close the jobs first.
    static bool whileChildHolds(const std::function<void()>& child, const std::function<void()>& whileHeld) {
        int ready[2];
        if (::pipe(ready) != 0) {
            return false;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            child();
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char byte = 0;
        const bool holding = pid > 0 && ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &byte, 1) == 1;
        if (holding) {
            whileHeld();
        }
        int status = 0;
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ::close(ready[0]);
        return holding && WIFSIGNALED(status);
    }

    // The error a call raises; a code of 0 when it raised none.
    static ODM::DbErrorC errorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const ODM::DbErrorC& e) {
            return e;
        }
        return ODM::DbErrorC(0, "no error");
    }
};

} // namespace PLT::test
