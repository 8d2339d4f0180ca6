/*
 * Checks the order in which a Subject tells its observers and how it removes them, by letting the
 * observers append to one shared vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Observer.h"
#include "Subject.h"

namespace {

// Writes "name:event:param" to a shared record.
class Named : public Observer {
public:
    // The record is held by reference and must outlive the observer.
    Named(std::string name, std::vector<std::string>& record) : m_name(std::move(name)), m_record(record) {}
    void OnNotify(int event, const char* param) override {
        // A null param is written as "-", since a std::string cannot be made from a null pointer.
        m_record.push_back(m_name + ":" + std::to_string(event) + ":" + (param ? param : "-"));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_record;
};

TEST(SocialSubject, ObserversAreToldInOrderAndRemovedOneOccurrenceAtATime) {
    std::vector<std::string> record;
    Named a("a", record), b("b", record), stranger("s", record);
    Subject subject;
    // Of the four calls three count: null is skipped, and the second &a earns its own notice.
    subject.AddObserver(&a);
    subject.AddObserver(nullptr);
    subject.AddObserver(&b);
    subject.AddObserver(&a);
    subject.NotifyObserver(9, nullptr);
    EXPECT_EQ(record, (std::vector<std::string>{"a:9:-", "b:9:-", "a:9:-"}));

    record.clear();
    subject.DelObserver(&a);         // the first of the two
    subject.DelObserver(&stranger);  // never added: nothing happens
    subject.NotifyObserver(0, "success");
    EXPECT_EQ(record, (std::vector<std::string>{"b:0:success", "a:0:success"}));
}

}  // namespace
