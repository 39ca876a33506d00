// Mail.ru's page interface: the `mailru` object, whose calls answer through a callback first in their arguments, and
// whose events reach the listeners of `mailru.events.listen`.
var mailru = (function () {
    var p = host.parameters, listeners = {}, lastListener = 0;

    function send(path, body, done) {
        body.vid = p.vid;
        body.session_key = p.session_key;
        host.request('POST', 'network/mr/' + path, body, function (status, text) { done(parsed(text, null)); });
    }
    function fire(name, data) {
        for (var id in listeners) if (listeners[id].name === name) listeners[id].handler(data);
    }
    var events = {
        app: { applicationInstallation: 'app.install', incomingPayment: 'app.payment',
               paymentDialogStatus: 'app.paymentDialog', readHash: 'app.readHash', like: 'app.like' },
        common: { permissionsChange: 'common.permissions', streamPublish: 'common.streamPublish' }
    };
    var hash = '';

    pageEvents.like = function (data) { fire(events.app.like, data); };
    pageEvents.installation = function (data) { fire(events.app.applicationInstallation, data); };

    return {
        common: {
            events: events.common,
            users: { getInfo: function (callback, uids) {
                send('users', uids ? { uids: uids } : {}, function (answer) { callback(answer); });
            } },
            friends: {
                getAppUsers: function (callback) { send('appFriends', {}, callback); },
                getExtended: function (callback) { send('friends', {}, callback); }
            },
            stream: { post: function (post) {
                record('mailru.common.stream.post', arguments);
                host.box('streamPost', post, function (answer) {
                    if (answer !== 'ok') return fire(events.common.streamPublish, { status: 'closed' });
                    send('stream', { post: post }, function (result) {
                        fire(events.common.streamPublish, { status: result && result.status || 'fail' });
                    });
                });
            } }
        },
        app: {
            events: events.app,
            friends: {
                invite: function () { host.box('invite', {}, function () {}); },
                request: function (request) { host.box('request', request, function () {}); }
            },
            payments: { showDialog: function (order) {
                record('mailru.app.payments.showDialog', arguments);
                host.box('payment', order, function (answer) {
                    var transaction = String(new Date().getTime()) + Math.random();
                    if (answer !== 'ok') return fire(events.app.paymentDialogStatus, { status: 'closed' });
                    send('order', { order: order, transaction: transaction }, function (result) {
                        fire(events.app.incomingPayment, { status: result && result.status || 'fail' });
                        fire(events.app.paymentDialogStatus, { status: 'closed' });
                    });
                });
            } },
            utils: { hash: {
                write: function (value) { hash = String(value); },
                read: function () { fire(events.app.readHash, hash); }
            } }
        },
        events: {
            listen: function (name, handler) {
                listeners[++lastListener] = { name: name, handler: handler };
                return lastListener;
            },
            remove: function (id) { delete listeners[id]; }
        }
    };
})();
