#pragma once
// A second user made for one test and removed afterwards, for what only
// shows between two users (a link planted in a shared folder, a file of
// someone else's). Making one needs root and useradd; where either is
// missing the user is not made and WhyNot() says why, for GTEST_SKIP.

#include <sys/types.h>

#include <functional>
#include <string>

class TOtherUser {
public:
    TOtherUser();
    ~TOtherUser();  // userdel
    TOtherUser(const TOtherUser&) = delete;
    TOtherUser& operator=(const TOtherUser&) = delete;

    bool Made() const { return WhyNot().empty(); }
    const std::string& WhyNot() const { return whyNot_; }
    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }

private:
    std::string name_;
    std::string whyNot_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

// Runs Body in a forked child as Uid and Gid; the child's exit status is
// Body's answer (0 for success, 100 when the user could not be taken on,
// 200 when the child did not exit).
int RunAsUser(uid_t uid, gid_t gid, const std::function<int()>& body);
