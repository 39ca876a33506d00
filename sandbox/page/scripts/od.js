// Odnoklassniki's page: the dialogs of `FAPI.UI`, whose results reach the client's "odnoklassnikiReceive", and the
// hosting page's `askSetStatusPermission`.
var FAPI = (function () {
    var p = host.parameters;
    function client() { return document.getElementById(p.domid); }
    function send(path, body, done) {
        body.uid = p.logged_user_id;
        body.session_key = p.session_key;
        host.request('POST', 'network/od/' + path, body, function (status, text) { done(parsed(text, {})); });
    }
    function box(kind, args) { host.box(kind, args, function () {}); }
    return { UI: {
        showPayment: function (name, description, code, price, options, attributes, currency, callback, uiConf) {
            record('FAPI.UI.showPayment', arguments);
            var order = { name: name, description: description, code: code, price: price, attributes: attributes,
                          currency: currency };
            host.box('payment', order, function (answer) {
                if (answer !== 'ok') return client().odnoklassnikiReceive('showPayment', answer, null);
                send('order', order, function (result) {
                    client().odnoklassnikiReceive('showPayment', result.result === 'ok' ? 'ok' : 'error', null);
                });
            });
        },
        showConfirmation: function (method, text, signature) {
            record('FAPI.UI.showConfirmation', arguments);
            host.box('confirmation', { method: method, text: text }, function (answer) {
                if (answer !== 'ok') return client().odnoklassnikiReceive('showConfirmation', answer, null);
                send('confirm', { signature: signature }, function (result) {
                    client().odnoklassnikiReceive('showConfirmation', result.resig ? 'ok' : 'error', result.resig);
                });
            });
        },
        showInvite: function (text, params) { box('invite', { text: text, params: params }); },
        showNotification: function (text, params, ids) { box('notification', { text: text, ids: ids }); },
        setWindowSize: function () {}
    } };
})();

function askSetStatusPermission(names) {
    record('askSetStatusPermission', arguments);
    var client = document.getElementById(host.parameters.domid);
    host.box('permission', { permissions: names }, function (answer) {
        if (answer !== 'ok') return client.odnoklassnikiReceive('showPermissions', answer, null);
        host.request('POST', 'network/od/grant',
                     { uid: host.parameters.logged_user_id, session_key: host.parameters.session_key },
                     function () { client.odnoklassnikiReceive('showPermissions', 'ok', null); });
    });
}
