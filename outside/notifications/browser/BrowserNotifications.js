// The page's half of BrowserNotifications.cpp.
mergeInto(LibraryManager.library, {
  // 0 not asked yet, 1 granted, 2 denied, 3 no Notification API.
  wrapling_notification_permission: function () {
    if (typeof Notification === "undefined") return 3;
    return { default: 0, granted: 1, denied: 2 }[Notification.permission];
  },

  wrapling_notification_request: function (request) {
    if (typeof Notification === "undefined") return _wrapling_notification_answered(request, 0);
    // Older browsers answer through a callback instead of the promise.
    var answered = false;
    function answer(permission) {
      if (answered) return;
      answered = true;
      _wrapling_notification_answered(request, permission === "granted" ? 1 : 0);
    }
    var pending = Notification.requestPermission(answer);
    if (pending && pending.then) pending.then(answer, function () { answer("denied"); });
  },

  // 1 when handed to the browser, 0 when the page may not notify.
  wrapling_notification_post: function (title, text) {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    new Notification(UTF8ToString(title), { body: UTF8ToString(text) });
    return 1;
  },
});
