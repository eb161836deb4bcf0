#pragma once
// CommFunction<TRequestType, TRequestData>: the comm function of keyed
// entries. It takes the request data of one or more entries and builds one
// unsent request for all of them; whoever receives the request sends it.
//
// It has an identity, as bulk reads group entries by their comm function:
// - Of(function): a plain function; equal to every comm made from the same
//   function;
// - Bind(object, &Class::Member): a member function bound to an object
//   (held weakly, so an entry may bind its comm to itself; the object must
//   outlive the comm's calls); equal to every comm made from the same member
//   and the same object. An owner group binds its comm to itself, so it
//   equals no other group's;
// - Own(callable): anything else; equal only to its own copies.
// Routing calls are wrapped in a function or member of the data class that
// turns the request data into the routing's argument list and returns the
// routing's unsent request, made with Of or Bind, so that every entry of the
// class shares one comm:
//     static std::shared_ptr<Request> Fetch(const std::vector<std::string>& ids)
//         { return PlayerRouting::Default().GetPlayers(...ids...); }
//     Comm comm = Comm::Of(&Fetch);
// A default-made comm is absent.

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"

namespace network::cache::dynamic_data {

template <class TRequestType, class TRequestData>
class CommFunction {
public:
    using RequestPtr = std::shared_ptr<TRequestType>;
    using DataList = std::vector<TRequestData>;
    using Signature = RequestPtr(const DataList&);

    CommFunction() = default;

    static CommFunction Of(Signature* function) {
        if (!function) throw platform::errors::MakeArgumentNullError("function");
        return CommFunction(std::make_shared<Plain>(function));
    }
    template <class T>
    static CommFunction Bind(std::shared_ptr<T> object, RequestPtr (T::*member)(const DataList&)) {
        if (!object) throw platform::errors::MakeArgumentNullError("object");
        if (!member) throw platform::errors::MakeArgumentNullError("member");
        return CommFunction(std::make_shared<Bound<T>>(object, member));
    }
    template <class F>
        requires std::is_invocable_r_v<RequestPtr, F&, const DataList&>
    static CommFunction Own(F callable) {
        return CommFunction(std::make_shared<Owned>(std::function<Signature>(std::move(callable))));
    }

    explicit operator bool() const { return impl_ != nullptr; }

    RequestPtr operator()(const DataList& data) const {
        if (!impl_) throw platform::errors::InvalidOperationError("The comm function is absent");
        return impl_->Call(data);
    }

    friend bool operator==(const CommFunction& a, const CommFunction& b) {
        if (a.impl_ == b.impl_) return true;
        if (!a.impl_ || !b.impl_) return false;
        return a.impl_->Same(*b.impl_);
    }

private:
    struct Impl {
        virtual ~Impl() = default;
        virtual RequestPtr Call(const DataList& data) const = 0;
        virtual bool Same(const Impl& other) const = 0;
    };
    struct Plain final : Impl {
        explicit Plain(Signature* f) : function(f) {}
        RequestPtr Call(const DataList& data) const override { return function(data); }
        bool Same(const Impl& other) const override {
            const auto* o = dynamic_cast<const Plain*>(&other);
            return o && o->function == function;
        }
        Signature* function;
    };
    template <class T>
    struct Bound final : Impl {
        Bound(const std::shared_ptr<T>& o, RequestPtr (T::*m)(const DataList&))
            : object(o), address(o.get()), member(m) {}
        RequestPtr Call(const DataList& data) const override {
            const std::shared_ptr<T> target = object.lock();
            if (!target) throw platform::errors::InvalidOperationError("The comm function's object is gone");
            return ((*target).*member)(data);
        }
        bool Same(const Impl& other) const override {
            const auto* o = dynamic_cast<const Bound*>(&other);
            return o && o->address == address && o->member == member;
        }
        std::weak_ptr<T> object;
        const T* address;
        RequestPtr (T::*member)(const DataList&);
    };
    // Identity is the shared state itself, compared before Same is asked.
    struct Owned final : Impl {
        explicit Owned(std::function<Signature> f) : function(std::move(f)) {}
        RequestPtr Call(const DataList& data) const override { return function(data); }
        bool Same(const Impl&) const override { return false; }
        std::function<Signature> function;
    };

    explicit CommFunction(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

    std::shared_ptr<const Impl> impl_;
};

}  // namespace network::cache::dynamic_data
